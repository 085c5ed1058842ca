/*
 * Keeps a saved erased flag and lines up three sliding pivots with it. ClickStain uses up the mop,
 * saves the flag and starts the slide, while SetIdle jumps straight to the resting layout for the
 * flag. SetIdle runs at start and when the pop-up closes, so a slide cut short by closing still
 * ends in the right place.
 */
#include "stages/street/PopEventStoreStain.h"

#include "stage/items/ItemInformation.h"

#include <cmath>

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(PopEventStoreStain) {
  RT_FIELD(myPopEvent);
  RT_FIELD(isStainEraseSaver);
  RT_FIELD(startX);
  RT_FIELD(endX);
  RT_FIELD(mopEndx);
  RT_FIELD(moveSpeed);
  RT_FIELD(mopPivot);
  RT_FIELD(coverPivot);
  RT_FIELD(maskPivot);
  RT_FIELD(fieldStainObj);
  RT_FIELD(fieldHintObj);
  RT_FIELD(mopItem);
  RT_FIELD(cleaningClip);
  RT_FIELD(needMopDialogue);
  RT_METHOD(ClickStain);
}

namespace store_stain {
void PlaceX(const rt::Ref<rt::GameObject>& o, float x) {
  if (!o) return;
  // A tween still running would overwrite the new position on its next step. Note that y is forced
  // to 0 while z is kept.
  rt::KillTweensOf(o.Get());
  rt::Vec3 p = o->transform.LocalPosition();
  o->transform.SetLocalPosition({x, 0, p.z});
}
void MoveX(const rt::Ref<rt::GameObject>& o, float x, float speed) {
  // A speed of 0 would divide by zero below, so the object then stays where it is.
  if (!o || speed <= 0) return;
  float from = o->transform.LocalPosition().x;
  // Time is distance over speed, so all pivots move equally fast: 69 to -69 at 200 takes 0.69 s,
  // while the mop's way to -157 takes 1.13 s.
  rt::DOLocalMoveX(o.Get(), x, std::fabs(x - from) / speed).SetEase(rt::Ease::Linear);
}
}  // namespace store_stain

void PopEventStoreStain::DoInit() {
  if (PopEvent* pop = myPopEvent.Get()) {
    rt::Ref<PopEventStoreStain> self(this);
    pop->staticCloseAction.Add(
        [self] {
          if (self) self->SetIdle();
        },
        this);
  }
  if (saver_support::IsResetRequested()) isStainEraseSaver.SetDefault();
  SetIdle();
}

void PopEventStoreStain::SetIdle() {
  if (isStainEraseSaver.GetValue()) {
    store_stain::PlaceX(mopPivot, mopEndx);
    store_stain::PlaceX(coverPivot, endX);
    store_stain::PlaceX(maskPivot, endX);
    if (fieldStainObj) fieldStainObj->SetActive(false);
    if (fieldHintObj) fieldHintObj->SetActive(true);
  } else {
    store_stain::PlaceX(mopPivot, startX);
    store_stain::PlaceX(coverPivot, startX);
    store_stain::PlaceX(maskPivot, startX);
  }
}

void PopEventStoreStain::ClickStain() {
  ItemManager* im = ItemManager::Instance();
  if (isStainEraseSaver.GetValue() || !im) return;
  // An unset mopItem counts as not holding the mop, even with empty hands.
  if (!mopItem || im->GetEquipItemInformation() != mopItem.Get()) {
    if (needMopDialogue.Count() > 0) DialougeStatic::PlayThis(needMopDialogue, nullptr, false);
    return;
  }
  im->RemoveEquipItem();
  // Saved before the slide starts, so SetIdle already picks the erased layout if the pop-up closes
  // midway.
  isStainEraseSaver.SetValue(true);
  PlayMopAnimation();
  if (fieldStainObj) fieldStainObj->SetActive(false);
  if (fieldHintObj) fieldHintObj->SetActive(true);
  SoundExtensions::FilterPlay(cleaningClip);
}

void PopEventStoreStain::PlayMopAnimation() {
  // MoveX measures from the current position, so all three must stand at startX first.
  store_stain::PlaceX(mopPivot, startX);
  store_stain::PlaceX(coverPivot, startX);
  store_stain::PlaceX(maskPivot, startX);
  store_stain::MoveX(mopPivot, mopEndx, moveSpeed);
  store_stain::MoveX(coverPivot, endX, moveSpeed);
  store_stain::MoveX(maskPivot, endX, moveSpeed);
}
