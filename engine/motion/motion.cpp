/*
 * Builds tweens over a scene object's transform and drives them from the world's frame loop. The
 * functions on a GameObject capture its Transform pointer in a getter and setter pair, hand the
 * pair with end value and duration to a generic Do builder, and pass the handle through KeyTo.
 * That link matters because the lambdas hold a raw pointer: it ends the tween once the object is
 * gone. Ticking is registered by a static initialiser, so callers only create tweens.
 */
#include "engine/motion/motion.h"

#include "engine/scene/world.h"

namespace rt {

// The static pointer remembers which world already has the tick. A second call for the same world
// returns early; adding the system twice would advance the tweens twice per frame.
void InstallTweenSystem() {
  static World* installed = nullptr;
  if (installed == &World::Get()) return;
  installed = &World::Get();
  World::Get().AddSystem(FramePhase::AfterUpdate, [] {
    // The manager is looked up on each tick, not captured, so the tick follows whichever one is
    // current.
    TweenManager::Current().Tick(Time::deltaTime(), Time::unscaledDeltaTime());
  }, 0);
}

namespace {
// Installed at start-up so every run ticks tweens without asking.
const bool g_installed = (InstallTweenSystem(), true);

// Works on a copy: WithX({1, 2, 3}, 9) gives {9, 2, 3}, and the caller's vector is untouched.
Vec3 WithX(Vec3 v, float x) { return {x, v.y, v.z}; }
Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
}  // namespace

TweenHandle DOMove(GameObject* go, Vec3 to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoVec3([t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, d), go);
}
// The setter rereads the position on each write and replaces x alone, so a DOMoveY or other code
// moving y at the same time keeps its effect. DOMove writes the whole vector and would overwrite
// it.
TweenHandle DOMoveX(GameObject* go, float to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoFloat([t] { return t->Position().x; }, [t](float x) { t->SetPosition(WithX(t->Position(), x)); }, to, d), go);
}
TweenHandle DOMoveY(GameObject* go, float to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoFloat([t] { return t->Position().y; }, [t](float y) { t->SetPosition(WithY(t->Position(), y)); }, to, d), go);
}
TweenHandle DOLocalMove(GameObject* go, Vec3 to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoVec3([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, d), go);
}
TweenHandle DOLocalMoveX(GameObject* go, float to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoFloat([t] { return t->LocalPosition().x; },
                     [t](float x) { t->SetLocalPosition(WithX(t->LocalPosition(), x)); }, to, d), go);
}
TweenHandle DOLocalMoveY(GameObject* go, float to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoFloat([t] { return t->LocalPosition().y; },
                     [t](float y) { t->SetLocalPosition(WithY(t->LocalPosition(), y)); }, to, d), go);
}
// Sets all three axes, z included. Each axis starts from its own value, so {1, 2, 1} scaled to 3
// ends at {3, 3, 3}.
TweenHandle DOScale(GameObject* go, float to, float d) { return DOScale(go, Vec3{to, to, to}, d); }
TweenHandle DOScale(GameObject* go, Vec3 to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoVec3([t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, d), go);
}
TweenHandle DOScaleX(GameObject* go, float to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoFloat([t] { return t->LocalScale().x; }, [t](float x) { t->SetLocalScale(WithX(t->LocalScale(), x)); }, to, d), go);
}
TweenHandle DOScaleY(GameObject* go, float to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoFloat([t] { return t->LocalScale().y; }, [t](float y) { t->SetLocalScale(WithY(t->LocalScale(), y)); }, to, d), go);
}
// Turns in local space. The angles go to DoVec3 as three plain numbers and nothing here picks the
// shorter way round: 350 to 10 is a change of -340, not +20.
TweenHandle DORotate(GameObject* go, Vec3 to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoVec3([t] { return t->LocalEulerAngles(); }, [t](Vec3 v) { t->SetLocalEulerAngles(v); }, to, d), go);
}
TweenHandle DOLocalRotateZ(GameObject* go, float to, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoFloat([t] { return t->LocalEulerAngles().z; },
                     [t](float z) {
                       // x and y are read afresh at each write, so turns made about those axes
                       // during the tween survive.
                       Vec3 e = t->LocalEulerAngles();
                       t->SetLocalEulerAngles({e.x, e.y, z});
                     },
                     to, d),
             go);
}
// Drives the whole world position, so another tween moving the same object would compete with it
// on each tick.
TweenHandle DOJump(GameObject* go, Vec3 to, float power, int n, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoJump([t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, power, n, d), go);
}
TweenHandle DOLocalJump(GameObject* go, Vec3 to, float power, int n, float d) {
  Transform* t = &go->transform;
  return KeyTo(DoJump([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, power, n, d), go);
}
// Shakes the local position, leaving the parent's own movement out of it. The overload below
// differs only in taking a strength per axis.
TweenHandle DOShakePosition(GameObject* go, float d, float strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
  Transform* t = &go->transform;
  return KeyTo(DoShakePosition([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, d,
                             strength, vibrato, randomness, snapping, fadeOut),
             go);
}
TweenHandle DOShakePosition(GameObject* go, float d, Vec3 strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
  Transform* t = &go->transform;
  return KeyTo(DoShakePosition([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, d,
                             strength, vibrato, randomness, snapping, fadeOut),
             go);
}
// The owner serves only as key and lifetime link. Whatever else the two functions capture must
// outlive the tween by other means, since the link does not watch it.
TweenHandle DOValue(Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  return KeyTo(DoFloat(std::move(get), std::move(set), to, d), owner);
}

// Matches by the pointer given to KeyTo: a DOMove tween is found under its GameObject, not under
// the Transform it moves.
int KillTweensOf(const void* target, bool complete) { return KillTweens(target, complete); }

}  // namespace rt
