/*
 * Keeps a saved lock that opens when the equipped item is needItem and shakes otherwise. A tap
 * runs ClickThis, which ends in SetUnlock or Shake. DoInit sends the saved state through the same
 * SetLock and SetUnlock without animation, so their events also fire at start and listeners can
 * restore themselves from them.
 */
#include "stage/popups/PopEventLocker.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(PopEventLocker) {
  RT_FIELD(isLock);
  RT_FIELD(useGraphic);
  RT_FIELD(myRen);
  RT_FIELD(lockSprite);
  RT_FIELD(unlockSprite);
  RT_FIELD(lockBoolEvent);
  RT_FIELD(unlockBoolEvent);
  RT_FIELD(myCol);
  RT_FIELD(needItem);
  RT_FIELD(unlockSoundClip);
  RT_FIELD(lockSoundClip);
  RT_FIELD(shakeType);
  RT_FIELD(shakeEvent);
  RT_FIELD(unlockDialogueSet);
  RT_METHOD(ClickThis);
  RT_METHOD(Shake);
  RT_METHOD(SetLock);
  RT_METHOD(SetUnlock);
}

void PopEventLocker::DoInit() {
  GameManager* gm = GameManager::Instance();
  // The default has to be back before the saver is read below.
  if (gm && gm->isReset) isLock.SetDefault();
  if (isLock.GetValue()) SetLock(false);
  else SetUnlock(false);
}

void PopEventLocker::SetLock(bool withAnimation) {
  lockBoolEvent.Invoke(withAnimation);
  isLock.SetValue(true);
  if (useGraphic && myRen) myRen->sprite = lockSprite;
}

void PopEventLocker::SetUnlock(bool withAnimation) {
  unlockBoolEvent.Invoke(withAnimation);
  isLock.SetValue(false);
  // SetLock leaves the collider as it is; only unlocking changes it.
  if (myCol) myCol->SetEnabled(false);
  if (useGraphic && myRen) myRen->sprite = unlockSprite;
}

void PopEventLocker::ClickThis() {
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  // An empty hand is tested on its own, so it cannot match a needItem that is unset.
  if (!held || held != needItem.Get()) {
    Shake();
    return;
  }
  im->EquipItemFadeUpAnimation(transform().Position());
  SetUnlock(true);
  SoundExtensions::FilterPlay(unlockSoundClip);
  if (!unlockDialogueSet.dialougePieces.empty()) DialougeStatic::PlayThis(unlockDialogueSet, nullptr, true);
}

void PopEventLocker::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void PopEventLocker::Shake() {
  switch (shakeType) {
    case ShakeType::CustomMethod:
      shakeEvent.Invoke();
      break;
    case ShakeType::RotateSelf:
      if (shakeCor) shakeCor.Stop();
      // The running tween is ended along with the routine, or it could go on turning the object
      // against the new shake.
      rt::KillTweensOf(gameObject());
      shakeCor = StartRoutine(ShakeRoutine(10, 3));
      break;
    case ShakeType::None:
      break;
  }
  SoundExtensions::FilterPlay(lockSoundClip);
}

// +a, then swings that halve back and forth, so the sum returns to rest:
// a = 10, n = 3 gives +10, -15, +5.
std::vector<float> PopEventLocker::SwingAngles(float startAngle, int count) {
  std::vector<float> out;
  float a = std::fabs(startAngle);
  float m = startAngle > 0 ? 1.0f : -1.0f;
  float last = 0;
  for (int i = 0; i < count; ++i) {
    float angle;
    if (i == 0) {
      angle = a;
    } else if (i < count - 1) {
      // A middle swing undoes the current tilt and goes half as far past rest: for a = 10 and i =
      // 1 it turns 10 + 5 = 15, from +10 to -5.
      float b = a * std::pow(0.5f, static_cast<float>(i - 1)) + a * std::pow(0.5f, static_cast<float>(i));
      angle = last > 0 ? -b : b;
    } else {
      // The last swing undoes only the tilt that is left: for a = 10 and i = 2 that is 5, from -5
      // to 0.
      float b = a * std::pow(0.5f, static_cast<float>(i - 1));
      angle = last > 0 ? -b : b;
    }
    last = angle;
    // Signs are worked out for a positive start and mirrored here, so -10 gives -10, +15, -5.
    out.push_back(angle * m);
  }
  return out;
}

rt::Routine PopEventLocker::ShakeRoutine(float startAngle, int count) {
  rt::Vec3 e = transform().LocalEulerAngles();
  // An interrupted shake leaves a tilt. The swings are relative, so without this the new shake
  // would end at that tilt.
  transform().SetLocalEulerAngles({e.x, e.y, 0});
  for (float angle : SwingAngles(startAngle, count)) {
    float z = transform().LocalEulerAngles().z;
    // Time grows with the angle, which keeps the turning speed even: 15 degrees at 0.005 take
    // 0.075 seconds.
    co_await rt::DOLocalRotateZ(gameObject(), z + angle, std::fabs(angle) * speed).SetEase(rt::Ease::Linear);
  }
}
