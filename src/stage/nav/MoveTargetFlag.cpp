/*
 * Shows a marker at a point, with graphics chosen by type and a frame sized to the thing marked.
 * Twinkle leaves it showing until something hides it, while TwinkeTime adds a routine that hides
 * it after some seconds. Both go through SetFlagGraphic, which remembers the last names used.
 */
#include "stage/nav/MoveTargetFlag.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"

void MoveTargetFlag::FlagInfo::RtReflect(rt::TypeBuilder<FlagInfo>& b) {
  RT_FIELD(animController);
  RT_FIELD(targetBase);
}

RT_REGISTER(MoveTargetFlag) {
  RT_FIELD(baseRen);
  RT_FIELD(flagAnim);
  RT_FIELD(plusValue);
  RT_FIELD(moveFlag);
  RT_FIELD(eventFlag);
  RT_FIELD(sideFlag);
  RT_METHOD(KillTwinkleTime);
  RT_METHOD(SetActive);
}

void MoveTargetFlag::Twinkle(rt::Vec3 position, rt::Vec3 size, TargetFlagType type) {
  SetActive(true);
  gameObject()->transform.SetPosition(position);
  nowType = type;
  switch (type) {
    case TargetFlagType::Move: SetFlagGraphic(moveFlag); break;
    case TargetFlagType::Event: SetFlagGraphic(eventFlag); break;
    default: SetFlagGraphic(sideFlag); break;
  }
  // A zero size means one plain tile: with plusValue at its default of 2, 2 the frame becomes 20
  // by 20.
  if (size.x == 0 && size.y == 0 && size.z == 0) drawnSize = plusValue + rt::Vec2{18, 18};
  else drawnSize = plusValue + rt::Vec2{size.x, size.y};
  ApplyDrawnSize();
}

rt::Routine MoveTargetFlag::TwinkleTimeRoutine(float seconds) {
  co_await rt::Seconds(seconds);
  KillTwinkleTime();
}

void MoveTargetFlag::TwinkeTime(rt::Vec3 position, rt::Vec3 size, TargetFlagType type, float seconds) {
  // Ends an earlier timer first, which would otherwise hide the new marker too soon.
  KillTwinkleTime();
  isTwinkleOn = true;
  Twinkle(position, size, type);
  twinkleTimeCor = StartRoutine(TwinkleTimeRoutine(seconds));
}

void MoveTargetFlag::KillTwinkleTime() {
  isTwinkleOn = false;
  SetActive(false);
  // Stopping from inside the routine itself is harmless: it is ending anyway.
  if (twinkleTimeCor) twinkleTimeCor.Stop();
}

void MoveTargetFlag::SetActive(bool b) { gameObject()->SetActive(b); }

bool MoveTargetFlag::IsShown() const { return gameObject()->ActiveSelf(); }

void MoveTargetFlag::SetFlagGraphic(const FlagInfo& info) {
  // An unchanged name is skipped, so the controller is not set again. An empty name leaves the old
  // controller in place but is still remembered, so the next real name is applied.
  if (info.animController != nowAnimController && !info.animController.empty())
    if (rt::Animator* anim = flagAnim.Get()) anim->SetController(info.animController);
  nowAnimController = info.animController;
  if (info.targetBase != nowTargetBase && !info.targetBase.empty())
    if (rt::SpriteRenderer* ren = baseRen.Get()) ren->sprite = rt::SpriteAtlas::Get().Find(info.targetBase);
  nowTargetBase = info.targetBase;
}

void MoveTargetFlag::ApplyDrawnSize() {
  if (rt::SpriteRenderer* ren = baseRen.Get()) {
    ren->drawMode = rt::SpriteDrawMode::Sliced;
    ren->size = drawnSize;
  }
}
