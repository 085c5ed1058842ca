/*
 * Opens the lid on a button press once the slots are all on; the first one that is missing or off
 * invokes refuseEvent and ends the press.
 */
#include "stages/school/SchoolPopEventDeskPencilCase.h"

#include "core/SoundExtensions.h"
#include "stage/actions/CabinetDoor.h"
#include "stages/school/SchoolPopEventPencilCaseDeskHollow.h"

RT_REGISTER(SchoolPopEventDeskPencilCase) {
  RT_FIELD(slots);
  RT_FIELD(cabinetDoor);
  RT_FIELD(openClip);
  RT_FIELD(refuseEvent);
  RT_METHOD(ClickPecncilCaseButton);
}

void SchoolPopEventDeskPencilCase::ClickPecncilCaseButton() {
  for (auto& s : slots)
    if (!s || !s->IsOn()) {
      refuseEvent.Invoke();
      return;
    }
  if (CabinetDoor* d = cabinetDoor.Get()) {
    // A lid already open returns before the clip plays again.
    if (d->IsOpen()) return;
    d->SetOpen();
  }
  SoundExtensions::PopPlay(openClip);
}
