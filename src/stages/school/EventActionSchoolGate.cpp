/*
 * Passes the tap to the last door once it is open and no longer opening; until then, or without a
 * door, opens the popup if set.
 */
#include "stages/school/EventActionSchoolGate.h"

#include "stage/popups/PopEvent.h"
#include "stages/school/PopEventSchoolLastDoor.h"

RT_REGISTER(EventActionSchoolGate) {
  b.Base<EventAction>();
  RT_FIELD(popEvent);
  RT_FIELD(lastDoor);
  RT_METHOD(StartEventAction);
}

void EventActionSchoolGate::StartEventAction() {
  PopEventSchoolLastDoor* door = lastDoor.Get();
  if (door && door->IsOpen() && !door->IsOpening()) {
    door->ClickDoor();
    return;
  }
  if (PopEvent* p = popEvent.Get()) p->PopOn();
}
