/*
 * Decides whether a hint is passed, open, and at which page it should start. These questions come
 * down to CheckTriggerOn, which reads live game state or saved flags according to the trigger's
 * type. Custom checks are the exception: they call out to scene bindings and code listeners, which
 * reply by setting lastTriggerState on the record being checked.
 */
#include "stage/hints/HintInformation.h"

#include "core/DataManager.h"
#include "core/SaverSupport.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/FieldLockerEvent.h"
#include "stage/popups/InputArrayPassword.h"
#include "stage/items/ItemInformation.h"
#include "stage/popups/PopEventLocker.h"
#include "stage/popitems/PopEventItemSetter.h"

RT_REGISTER(HintInformation) {
  RT_FIELD(myHintNum);
  RT_FIELD(titleIconObj);
  RT_FIELD(hintPageInformations);
  RT_FIELD(videoLinkURL);
  RT_FIELD(isRandomPassword);
  RT_FIELD(passTriggerInfo);
  RT_FIELD(isHoldBack);
  RT_FIELD(openTriggerInfo);
}

void HintInformation::HintPageInformation::RtReflect(rt::TypeBuilder<HintPageInformation>& b) {
  RT_FIELD(screenShotObject);
  RT_FIELD(hintSprite);
  RT_FIELD(passTriggerInfo);
}

using Trigger = HintInformation::HintTriggerInformation;

void Trigger::TriggerBoolSaver::RtReflect(rt::TypeBuilder<TriggerBoolSaver>& b) {
  RT_FIELD(targetBool);
  RT_FIELD(saveName);
}

// A flag that was never saved, or a missing data manager, reads as false, so a trigger with
// targetBool false is met from the start.
bool Trigger::TriggerBoolSaver::GetTriggerState() {
  // The key follows the current stage, so it is made again whenever asked.
  saveKey = saver_support::StageKey(saveName);
  DataManager* dm = DataManager::Instance();
  bool stored = dm ? dm->GetBool(saveKey, false) : false;
  return stored == targetBool;
}

void Trigger::RtReflect(rt::TypeBuilder<HintTriggerInformation>& b) {
  RT_FIELD(myTriggerType);
  RT_FIELD(targetItemInfo);
  RT_FIELD(targetItemInfos);
  RT_FIELD(cabinetDoor);
  RT_FIELD(isTargetOpen);
  RT_FIELD(popEventLocker);
  RT_FIELD(fieldLocker);
  RT_FIELD(isTargetUnlock);
  RT_FIELD(inputArrayPassword);
  RT_FIELD(targetBoolSaver);
  RT_FIELD(targetBoolSavers);
  RT_FIELD(customHintTriggerEvent);
  RT_FIELD(itemSetter);
  RT_FIELD(itemSetterGotItem);
}

Trigger::HintTriggerInformation(const HintTriggerInformation& o) { *this = o; }

// Written out by hand to leave the listeners behind. A new field has to be added here as well, or
// copies will silently lose it; the copy constructor relies on this too.
Trigger& Trigger::operator=(const HintTriggerInformation& o) {
  if (this == &o) return *this;
  myTriggerType = o.myTriggerType;
  targetItemInfo = o.targetItemInfo;
  targetItemInfos = o.targetItemInfos;
  cabinetDoor = o.cabinetDoor;
  isTargetOpen = o.isTargetOpen;
  popEventLocker = o.popEventLocker;
  fieldLocker = o.fieldLocker;
  isTargetUnlock = o.isTargetUnlock;
  inputArrayPassword = o.inputArrayPassword;
  targetBoolSaver = o.targetBoolSaver;
  targetBoolSavers = o.targetBoolSavers;
  customHintTriggerEvent = o.customHintTriggerEvent;
  lastTriggerState = o.lastTriggerState;
  itemSetter = o.itemSetter;
  itemSetterGotItem = o.itemSetterGotItem;
  return *this;  // code listeners stay with their own record
}

namespace {
// The record whose Custom check is running, or null outside one, when Answer has no effect.
Trigger* answering = nullptr;
bool Got(ItemInformation* item) { return item && item->isGotSaver.GetValue(); }
}  // namespace

void Trigger::Answer(bool passed) {
  if (answering) answering->lastTriggerState = passed;
}

bool Trigger::CheckTriggerOn() {
  switch (myTriggerType) {
    case HintTriggerType::None:
      return false;
    case HintTriggerType::GotItem:
      return Got(targetItemInfo.Get());
    case HintTriggerType::CabinetDoor:
      // A missing door gives false whichever state is wanted, so an unset reference never counts
      // as passed.
      return cabinetDoor && cabinetDoor->IsOpen() == isTargetOpen;
    case HintTriggerType::Locker: {
      bool locked;
      // The pop-up locker wins when both are set; with neither, the answer is false even if the
      // locked state is the one wanted.
      if (popEventLocker)
        locked = popEventLocker->isLock.GetValue();
      else if (fieldLocker)
        locked = fieldLocker->IsLocked();
      else
        return false;
      return isTargetUnlock ? !locked : locked;
    }
    case HintTriggerType::PasswordPuzzleSolve:
      return inputArrayPassword && inputArrayPassword->IsSolved();
    case HintTriggerType::BoolSaver:
      return targetBoolSaver.GetTriggerState();
    case HintTriggerType::Custom: {
      // The outer record is put back afterwards, so a Custom check started from within another
      // does not take over its answer.
      Trigger* outer = answering;
      answering = this;
      customHintTriggerEvent.Invoke();
      // Listeners run after the scene bindings, so what they write to the record is what counts.
      customHintTriggerListeners.Invoke(*this);
      answering = outer;
      // Nothing clears this before the calls, so when no one answers the previous answer stands,
      // false at first.
      return lastTriggerState;
    }
    case HintTriggerType::SetterGot:
      return itemSetter && itemSetter->CheckSetterGotItem(itemSetterGotItem.Get());
    case HintTriggerType::MultiGotItem:
      // An empty reference counts as not got and fails the whole list, while an empty list passes.
      for (auto& item : targetItemInfos)
        if (!Got(item.Get())) return false;
      return true;
    case HintTriggerType::MultiBoolSaver:
      for (auto& s : targetBoolSavers)
        if (!s.GetTriggerState()) return false;
      return true;
  }
  return false;
}

bool HintInformation::CheckThisRandomPassword() {
  // For a password puzzle the puzzle's own setting decides, and isRandomPassword is read only for
  // the other trigger types.
  if (passTriggerInfo.myTriggerType == HintTriggerType::PasswordPuzzleSolve)
    return passTriggerInfo.inputArrayPassword && passTriggerInfo.inputArrayPassword->isResetRandom;
  return isRandomPassword;
}

int HintInformation::FirstPageNotDone() {
  // The last page is never asked, as it is the result anyway. With three pages, last is 2: pages 0
  // and 1 are checked, and 2 is returned if both are done. Without pages last is -1 and the result
  // is 0.
  int last = static_cast<int>(hintPageInformations.size()) - 1;
  for (int i = 0; i < last; ++i)
    if (!hintPageInformations[static_cast<size_t>(i)].passTriggerInfo.CheckTriggerOn()) return i;
  return last < 0 ? 0 : last;
}

// The open trigger is asked only for a held-back hint; one left at None keeps such a hint closed.
bool HintInformation::IsOpen() { return !isHoldBack || openTriggerInfo.CheckTriggerOn(); }

const std::string& HintInformation::HintName() const { return gameObject()->Name(); }
