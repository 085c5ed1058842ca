#pragma once
// Tweens on scene objects: the usual moves, scales, turns, shakes and jumps,
// each keyed by its object (for KillTweensOf) and linked to it, so a tween of
// a destroyed object ends silently. Also ticks the tween manager each frame.
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace rt {

// Installs the per-frame tween tick on the world (idempotent; done at start-up too).
void InstallTweenSystem();

template <typename T>
std::function<bool()> AliveLink(T* obj) {
  Ref<T> r(obj);
  return [r] { return static_cast<bool>(r); };
}
// Keys a tween by `obj` and links it to it, as every tween of this module is.
template <typename T>
TweenHandle KeyTo(TweenHandle h, T* obj) {
  return h.SetTarget(obj).SetLink(AliveLink(obj));
}

TweenHandle DOMove(GameObject* go, Vec3 to, float duration);
TweenHandle DOMoveX(GameObject* go, float to, float duration);
TweenHandle DOMoveY(GameObject* go, float to, float duration);
TweenHandle DOLocalMove(GameObject* go, Vec3 to, float duration);
TweenHandle DOLocalMoveX(GameObject* go, float to, float duration);
TweenHandle DOLocalMoveY(GameObject* go, float to, float duration);
TweenHandle DOScale(GameObject* go, float to, float duration);
TweenHandle DOScale(GameObject* go, Vec3 to, float duration);
TweenHandle DOScaleX(GameObject* go, float to, float duration);
TweenHandle DOScaleY(GameObject* go, float to, float duration);
TweenHandle DORotate(GameObject* go, Vec3 eulerTo, float duration);
TweenHandle DOLocalRotateZ(GameObject* go, float zTo, float duration);
TweenHandle DOJump(GameObject* go, Vec3 to, float jumpPower, int numJumps, float duration);
TweenHandle DOLocalJump(GameObject* go, Vec3 to, float jumpPower, int numJumps, float duration);
TweenHandle DOShakePosition(GameObject* go, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakePosition(GameObject* go, float duration, Vec3 strength, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
// A plain value with a setter, linked to an owner object (usually a component).
TweenHandle DOValue(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);

// Kills every tween keyed by this object (with or without jumping to their ends).
int KillTweensOf(const void* target, bool complete = false);

}  // namespace rt
