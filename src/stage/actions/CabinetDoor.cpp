/*
 * Runs a furniture door that shows matching open and closed parts in the pop-up and in the room.
 * Taps arrive at ClickThis or TryUnlockByCustomItem: an unlocked door toggles, while a locked one
 * either takes the key the hero has equipped or gives push feedback. Changes of state go through
 * SetOpen and SetClose, which save first, then swap the parts, then fire the scene event. DoInit
 * replays the saved state through the same pair when the stage is set up.
 */
#include "stage/actions/CabinetDoor.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(CabinetDoor) {
  RT_FIELD(doorType);
  RT_FIELD(openObject);
  RT_FIELD(closeObject);
  RT_FIELD(fieldOpenObject);
  RT_FIELD(fieldCloseObject);
  RT_FIELD(usePushGraphic);
  RT_FIELD(closeObjectRen);
  RT_FIELD(closeSprite);
  RT_FIELD(pushSprite);
  RT_FIELD(pushEvent);
  RT_FIELD(canUnlockByItem);
  RT_FIELD(UnLockItem);
  RT_FIELD(isDestoryItemAfterUnLock);
  RT_FIELD(showItemFadeOut);
  RT_FIELD(itemUsePosition);
  RT_FIELD(pushClip);
  RT_FIELD(openSound);
  RT_FIELD(closeSound);
  RT_FIELD(openEvent);
  RT_FIELD(closeEvent);
  RT_FIELD(clickUnlockEvent);
  RT_FIELD(isUnLockSaver);
  RT_FIELD(isOpenSaver);
  RT_METHOD(ClickThis);
  RT_METHOD(SetOpen);
  RT_METHOD(SetClose);
  RT_METHOD(OpenWithSound);
  RT_METHOD(CloseWithSound);
  RT_METHOD(SetUnLock);
  b.Method("PlayOpenDelay", &CabinetDoor::PlayOpenDelayBound);
  RT_METHOD(SetUnLockSaverTrue);
  RT_METHOD(SetUnLockSaverFalse);
}

namespace {
// Unset parts are skipped, so a door may exist in the pop-up alone or in the room alone.
void ShowPart(const rt::Ref<rt::GameObject>& go, bool b) {
  if (go) go->SetActive(b);
}
bool Holding(ItemInformation* key) {
  ItemManager* im = ItemManager::Instance();
  // The test on key comes first because an unset key would otherwise equal an empty hand and open
  // the door.
  return key && im && im->GetEquipItemInformation() == key;
}
}  // namespace

void CabinetDoor::DoInit() {
  GameManager* gm = GameManager::Instance();
  // The reset has to come before the saver is read below, or the door would start in the state
  // left by the previous run.
  if (gm && gm->isReset) {
    isOpenSaver.SetDefault();
    if (doorType == PopDoorType::Lock) isUnLockSaver.SetDefault();
  }
  // This fires openEvent or closeEvent on load as well, without a sound, so listeners must cope
  // with a repeat of a state they already had.
  if (isOpenSaver.GetValue()) SetOpen();
  else SetClose();
}

void CabinetDoor::OnEnable() {
  // Puts the normal sprite back in case the door was disabled during a push, before PushRoutine
  // could restore it.
  if (doorType == PopDoorType::Lock && usePushGraphic && closeObjectRen && closeSprite) closeObjectRen->sprite = closeSprite;
}

void CabinetDoor::DoOpen() {
  ShowPart(openObject, true);
  ShowPart(fieldOpenObject, true);
  ShowPart(closeObject, false);
  ShowPart(fieldCloseObject, false);
}

void CabinetDoor::DoClose() {
  ShowPart(openObject, false);
  ShowPart(fieldOpenObject, false);
  ShowPart(closeObject, true);
  ShowPart(fieldCloseObject, true);
}

void CabinetDoor::SetOpen() {
  // Saved before the event fires, so a listener that calls IsOpen already gets the new answer.
  isOpenSaver.SetValue(true);
  DoOpen();
  openEvent.Invoke();
}

void CabinetDoor::SetClose() {
  isOpenSaver.SetValue(false);
  DoClose();
  closeEvent.Invoke();
}

void CabinetDoor::OpenWithSound() {
  SetOpen();
  SoundExtensions::FilterPlay(openSound);
}

void CabinetDoor::CloseWithSound() {
  SetClose();
  SoundExtensions::FilterPlay(closeSound);
}

void CabinetDoor::Toggle() {
  if (isOpenSaver.GetValue()) CloseWithSound();
  else OpenWithSound();
}

void CabinetDoor::PushFeedback() {
  // pushEvent belongs to doors without the push graphic; with the graphic, the sound and sprite
  // change replace it.
  if (!usePushGraphic) {
    pushEvent.Invoke();
    return;
  }
  // Stops a push still in progress, so its late sprite restore cannot cut the new one short.
  StopAllRoutines();
  StartRoutine(PushRoutine());
}

rt::Routine CabinetDoor::PushRoutine() {
  SoundExtensions::FilterPlay(pushClip);
  if (closeObjectRen && pushSprite) closeObjectRen->sprite = pushSprite;
  co_await rt::Seconds(0.05f);
  if (closeObjectRen && closeSprite) closeObjectRen->sprite = closeSprite;
}

void CabinetDoor::ClickThis() {
  if (IsLocked()) {
    if (canUnlockByItem && Holding(UnLockItem.Get())) {
      // Fires while the door is still locked and the key still equipped; openEvent follows from
      // SetUnLock.
      clickUnlockEvent.Invoke();
      SetUnLock();
    } else {
      PushFeedback();
    }
    return;
  }
  Toggle();
}

// Works with the caller's key in place of UnLockItem. Unlike ClickThis, it neither looks at
// canUnlockByItem nor fires clickUnlockEvent.
void CabinetDoor::TryUnlockByCustomItem(ItemInformation* keyItem) {
  if (!IsLocked()) {
    Toggle();
    return;
  }
  if (Holding(keyItem)) SetUnLock();
  else PushFeedback();
}

// Does not check the key itself: whatever is equipped gets used up, so callers test Holding first.
void CabinetDoor::SetUnLock() {
  if (isDestoryItemAfterUnLock)
    if (ItemManager* im = ItemManager::Instance()) {
      if (showItemFadeOut) {
        rt::Vec3 p = transform().Position();
        // itemUsePosition is an offset from the door in world units: a door at (100, 40) with
        // offset (5, 10) plays the animation at (105, 50).
        im->EquipItemFadeUpAnimation({p.x + itemUsePosition.x, p.y + itemUsePosition.y, p.z});
      } else {
        im->RemoveEquipItem();
      }
    }
  isUnLockSaver.SetValue(true);
  SetOpen();
  SoundExtensions::FilterPlay(openSound);
}

void CabinetDoor::SetUnLockSaverTrue() { isUnLockSaver.SetValue(true); }
void CabinetDoor::SetUnLockSaverFalse() { isUnLockSaver.SetValue(false); }

void CabinetDoor::PlayOpenDelay(float waitTime, const std::string& lockReason) {
  std::string reason = lockReason.empty() ? "doorOpenRest" : lockReason;
  // The wait runs on the hub when there is one: a door inside a pop-up that
  // closes during the wait would otherwise stop it and keep the lock forever.
  UIManager* ui = UIManager::Instance();
  rt::Component* host = ui && ui->IsActiveAndEnabled() ? static_cast<rt::Component*>(ui) : this;
  if (ui) ui->AddAllLockReason(reason);
  // Saved before the wait, so a stage left halfway through still loads with the door open. The
  // parts themselves change when the wait ends.
  isOpenSaver.SetValue(true);
  host->StartRoutine(OpenDelayRoutine(waitTime, reason, this));
}

void CabinetDoor::PlayOpenDelayBound(float waitTime) { PlayOpenDelay(waitTime); }

// Static, with its own copy of the reason and a Ref to the door, so it can run on the hub without
// relying on the door staying alive.
rt::Routine CabinetDoor::OpenDelayRoutine(float waitTime, std::string reason, rt::Ref<CabinetDoor> door) {
  co_await rt::Seconds(waitTime);
  // The lock is lifted before the door is tested, so input comes back even if the door is gone.
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(reason);
  if (door) door->OpenWithSound();
}
