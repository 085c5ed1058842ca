/*
 * Runs a stall door whose open state is kept in a saver, and the tap on the stall behind it. A tap
 * on a shut door opens it, or shakes it when the item it needs is not held. The wall, tap area and
 * inside object switch at once, while the pictures follow frame by frame through one shared
 * routine handle.
 */
#include "stages/club/ClubToiletDoor2.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(EventActionToiletDoor) {
  b.Base<EventAction>();
  RT_FIELD(isLockDoor);
  RT_FIELD(unLockItem);
  RT_FIELD(isOpenSaver);
  RT_FIELD(doorRen);
  RT_FIELD(closeSprite);
  RT_FIELD(openSprites);
  RT_FIELD(shakeSprite);
  RT_FIELD(animationTimeGap);
  RT_FIELD(wallObj);
  RT_FIELD(touchObj);
  RT_FIELD(insideObj);
  RT_FIELD(shutOrder);
  RT_FIELD(openClip);
  RT_FIELD(lockedDialogue);
  RT_METHOD(StartEventAction);
  RT_METHOD(PlayOpenAnimation);
  RT_METHOD(PlayCloseAnimation);
}

void EventActionToiletDoor::Show(const rt::SpritePtr& s) {
  rt::SpriteRenderer* r = doorRen.Get();
  if (!r) return;
  r->sprite = s;
  if (shutOrder == 0) return;
  // The renderer's own order is noted on the first call, before shutOrder can overwrite it; read
  // later, it could be the shut order.
  if (!openOrderKnown_) {
    openOrder_ = r->sortingOrder;
    openOrderKnown_ = true;
  }
  r->sortingOrder = (s == closeSprite || s == shakeSprite) ? shutOrder : openOrder_;
}

void EventActionToiletDoor::SetDoorColsActive(bool b) {
  if (wallObj) wallObj->SetActive(b);
  if (touchObj) touchObj->SetActive(b);
  if (insideObj) insideObj->SetActive(!b);
}

void EventActionToiletDoor::DoInit() {
  isOpenSaver.CheckResetDefault();
  bool open = isOpenSaver.GetValue();
  Show(open && !openSprites.empty() ? openSprites.back() : closeSprite);
  SetDoorColsActive(!open);
}

void EventActionToiletDoor::StartEventAction() {
  if (isOpenSaver.GetValue()) return;
  if (!isLockDoor) {
    PlayOpenAnimation(true);
    return;
  }
  ItemManager* items = ItemManager::Instance();
  if (unLockItem && ItemManager::HeldItem() == unLockItem.Get() && items) {
    rt::Vec3 at = transform().Position();
    items->EquipItemFadeUpAnimation(at);
    PlayOpenAnimation(true);
    return;
  }
  StartRoutine(Shake());
  if (!lockedDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(lockedDialogue, nullptr, true);
}

void EventActionToiletDoor::PlayOpenAnimation(bool doSave) {
  // Saved before the frames run, so leaving halfway still counts as open. Without doSave the saver
  // keeps its old value, and DoInit goes by that.
  if (doSave) isOpenSaver.SetValue(true);
  // Stops a run still going, or opening and closing frames would overwrite each other's pictures.
  StopRoutine(frames_);
  frames_ = StartRoutine(OpenFrames());
  SetDoorColsActive(false);
}

void EventActionToiletDoor::PlayCloseAnimation(bool doSave) {
  if (doSave) isOpenSaver.SetValue(false);
  StopRoutine(frames_);
  frames_ = StartRoutine(CloseFrames());
  SetDoorColsActive(true);
}

rt::Routine EventActionToiletDoor::OpenFrames() {
  if (openClip) SoundExtensions::FilterPlay(openClip);
  for (size_t i = 0; i < openSprites.size(); ++i) {
    Show(openSprites[i]);
    co_await rt::Seconds(animationTimeGap);
  }
}

rt::Routine EventActionToiletDoor::CloseFrames() {
  if (openClip) SoundExtensions::FilterPlay(openClip);
  // The test comes before the decrement: three sprites give i = 2, 1, 0, and an empty list never
  // enters the body.
  for (size_t i = openSprites.size(); i-- > 0;) {
    Show(openSprites[i]);
    co_await rt::Seconds(animationTimeGap);
  }
  Show(closeSprite);
}

rt::Routine EventActionToiletDoor::Shake() {
  Show(shakeSprite);
  SoundExtensions::PlayCommon(&SoundManager::woodDoorHitClip);
  if (rt::SpriteRenderer* r = doorRen.Get()) {
    rt::GameObject* door = r->gameObject();
    rt::KillTweensOf(door, true);
    rt::DOShakePosition(door, 0.3f, rt::Vec3{1.5f, 0, 0}, 20);
  }
  co_await rt::Seconds(0.05f);
  // A saved opening during the pause must not be covered by the shut picture.
  if (!isOpenSaver.GetValue()) Show(closeSprite);
}

RT_REGISTER(ClubStallInside) {
  b.Base<EventActionDialogue>();
  RT_FIELD(pickUp);
  RT_METHOD(StartEventAction);
}

void ClubStallInside::StartEventAction() {
  EventAction* take = pickUp.Get();
  if (take && take->gameObject()->ActiveInHierarchy()) {
    take->StartEventAction();
    return;
  }
  EventActionDialogue::StartEventAction();
}
