/*
 * Registers a cabinet door's pairs of open and closed objects, its item settings, its events and
 * its two savers under fixed names. The methods below have empty bodies and the two routines
 * return a default value, so a call to open, close or unlock reads no field, fires no event and
 * writes no saver.
 */
#include "stage/CabinetDoor.h"

RT_REGISTER(CabinetDoor) {
  // The string and the member pointer are independent. Renaming the member
  // isDestoryItemAfterUnLock leaves its registered name as it was, while editing the string
  // changes the name the field is known by, so keep the spelling even where it looks odd.
  b
      .Field("openObject", &CabinetDoor::openObject)
      .Field("closeObject", &CabinetDoor::closeObject)
      .Field("fieldOpenObject", &CabinetDoor::fieldOpenObject)
      .Field("fieldCloseObject", &CabinetDoor::fieldCloseObject)
      .Field("usePushGraphic", &CabinetDoor::usePushGraphic)
      .Field("pushEvent", &CabinetDoor::pushEvent)
      .Field("canUnlockByItem", &CabinetDoor::canUnlockByItem)
      .Field("isDestoryItemAfterUnLock", &CabinetDoor::isDestoryItemAfterUnLock)
      .Field("showItemFadeOut", &CabinetDoor::showItemFadeOut)
      .Field("itemUsePosition", &CabinetDoor::itemUsePosition)
      .Field("openEvent", &CabinetDoor::openEvent)
      .Field("closeEvent", &CabinetDoor::closeEvent)
      .Field("clickUnlockEvent", &CabinetDoor::clickUnlockEvent)
      .Field("isUnLockSaver", &CabinetDoor::isUnLockSaver)
      .Field("isOpenSaver", &CabinetDoor::isOpenSaver);
}

void CabinetDoor::DoInit() {}
void CabinetDoor::ClickThis() {}
// The item is neither read nor kept, so null and a real item have the same outcome and
// canUnlockByItem is not consulted.
void CabinetDoor::TryUnlockByCustomItem(ItemInformation* /*keyItem*/) {}
void CabinetDoor::SetOpen() {}
void CabinetDoor::SetClose() {}
void CabinetDoor::DoOpen() {}
void CabinetDoor::DoClose() {}
void CabinetDoor::OpenWithSound() {}
void CabinetDoor::CloseWithSound() {}
void CabinetDoor::SetUnLock() {}
// Does not start OpenDelayRoutine: a wait of 0 and a wait of 2 both return at once with the door
// unchanged.
void CabinetDoor::PlayOpenDelay(float /*waitTime*/, const std::string& /*lockReason*/) {}
void CabinetDoor::SetUnLockSaverTrue() {}
void CabinetDoor::SetUnLockSaverFalse() {}
void CabinetDoor::OnEnable() {}
void CabinetDoor::PushFeedback() {}
void CabinetDoor::Toggle() {}
rt::Routine CabinetDoor::PushRoutine() { return {}; }
// The reason is taken by value here but by reference in PlayOpenDelay. A coroutine keeps by-value
// parameters in its own frame, so a body that suspends can still read the text after the caller's
// string is gone.
rt::Routine CabinetDoor::OpenDelayRoutine(float /*waitTime*/, std::string /*reason*/) { return {}; }
