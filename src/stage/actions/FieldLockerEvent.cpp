/*
 * Runs a padlock that opens when the equipped item is unLockItem. DoInit shows the saved state;
 * StartEventAction passes the tap to ClickThis, which invokes afterUnlockEvent if open, unlocks if
 * the key is held, and otherwise shakes. SetOpen and SetClose keep isLockSaver and the picture in
 * step. The unlocking tap doesn't invoke afterUnlockEvent; a later tap does.
 */
#include "stage/actions/FieldLockerEvent.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(FieldLockerEvent) {
  b.Base<EventAction>();
  RT_FIELD(unLockItem);
  RT_FIELD(itemUsePosition);
  RT_FIELD(isLockSaver);
  RT_FIELD(myRen);
  RT_FIELD(openSprite);
  RT_FIELD(closeSprite);
  RT_FIELD(shakeSprite1);
  RT_FIELD(shakeSprite2);
  RT_FIELD(afterUnlockEvent);
  RT_FIELD(lockedDialogue);
  RT_FIELD(unlockedDialogue);
  RT_FIELD(shakeClip);
  RT_FIELD(unlockClip);
  RT_METHOD(ClickThis);
  RT_METHOD(SetOpen);
  RT_METHOD(SetClose);
}

namespace {
void SetSprite(const rt::Ref<rt::SpriteRenderer>& ren, const rt::SpritePtr& s) {
  if (ren && s) ren->sprite = s;
}
}  // namespace

void FieldLockerEvent::DoInit() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->isReset) isLockSaver.SetDefault();
  SetSprite(myRen, IsLocked() ? closeSprite : openSprite);
}

void FieldLockerEvent::StartEventAction() { ClickThis(); }

void FieldLockerEvent::ClickThis() {
  if (!IsLocked()) {
    afterUnlockEvent.Invoke();
    return;
  }
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  // An empty hand never matches, even with unLockItem unset.
  if (held && held == unLockItem.Get()) {
    // A shake still running could put shakeSprite2 over the open picture, and its last step
    // wouldn't restore it once unlocked.
    if (shakeCor) shakeCor.Stop();
    rt::Vec3 p = transform().Position();
    im->EquipItemFadeUpAnimation({p.x + itemUsePosition.x, p.y + itemUsePosition.y, p.z});
    SetOpen();
    SoundExtensions::FilterPlay(unlockClip);
    if (!unlockedDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(unlockedDialogue, nullptr, true);
    return;
  }
  if (shakeCor) shakeCor.Stop();
  shakeCor = StartRoutine(ShakeRoutine());
  if (!lockedDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(lockedDialogue, nullptr, true);
}

void FieldLockerEvent::SetOpen() {
  isLockSaver.SetValue(false);
  SetSprite(myRen, openSprite);
}

void FieldLockerEvent::SetClose() {
  isLockSaver.SetValue(true);
  SetSprite(myRen, closeSprite);
}

rt::Routine FieldLockerEvent::ShakeRoutine() {
  SoundExtensions::FilterPlay(shakeClip);
  SetSprite(myRen, shakeSprite1);
  co_await rt::Seconds(0.075f);
  SetSprite(myRen, shakeSprite2);
  co_await rt::Seconds(0.075f);
  // Reached after 0.15 s in all; the test keeps a lock opened during the last wait from being
  // drawn as closed.
  if (IsLocked()) SetSprite(myRen, closeSprite);
}
