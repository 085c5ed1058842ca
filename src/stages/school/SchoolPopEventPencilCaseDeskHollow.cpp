/*
 * Fills one hollow from the item the hero has equipped. A saved flag picks the view at init; a tap
 * on an empty hollow either uses up the matching item, shows the piece and saves the flag, or
 * invokes the refusal. Once filled, further taps do nothing.
 */
#include "stages/school/SchoolPopEventPencilCaseDeskHollow.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stages/school/SchoolPopEventDeskPencilCase.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(SchoolPopEventPencilCaseDeskPieceSlot) {
  RT_FIELD(schoolPopEventDeskPencilCase);
  RT_FIELD(isOnSaver);
  RT_FIELD(slotOnObj);
  RT_FIELD(slotOnFieldObj);
  RT_FIELD(myItemInformation);
  RT_FIELD(refuseEvent);
  RT_METHOD(ClickThis);
}

void SchoolPopEventPencilCaseDeskPieceSlot::ShowPiece(bool b) {
  school_pop::Show(slotOnObj, b);
  school_pop::Show(slotOnFieldObj, b);
}

void SchoolPopEventPencilCaseDeskPieceSlot::DoInit() {
  if (saver_support::IsResetRequested()) isOnSaver.SetDefault();
  ShowPiece(IsOn());
}

void SchoolPopEventPencilCaseDeskPieceSlot::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void SchoolPopEventPencilCaseDeskPieceSlot::ClickThis() {
  if (IsOn()) return;
  if (!school_pop::Holds(myItemInformation)) {
    refuseEvent.Invoke();
    return;
  }
  // Holds() has just matched the equipped item to this hollow's own, so the one removed is that
  // piece.
  if (ItemManager* im = ItemManager::Instance()) im->RemoveEquipItem();
  ShowPiece(true);
  isOnSaver.SetValue(true);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}
