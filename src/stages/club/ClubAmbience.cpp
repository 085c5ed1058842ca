/*
 * Drives the club's lights and speakers, partly by endless routines and partly by per-frame
 * updates. The mirror ball and the DJ lamp start a routine in OnEnable that tweens a sprite's
 * colour for as long as the sprite exists; the mirror ball also copies that colour to a light. The
 * speaker sets its facing every frame from its world position. The palette light takes the third
 * colour of a skin, both when told of a change and in LateUpdate.
 */
#include "stages/club/ClubAmbience.h"

#include "core/ColorGradation.h"
#include "core/PoolingManagerBase.h"
#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/lighting.h"
#include "engine/render/sprite_renderer.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildObjectSkinController.h"

RT_REGISTER(StageClubMirrorBall) {
  RT_FIELD(lightSprite2D);
  RT_FIELD(colors);
  RT_FIELD(tmpRen);
}

void StageClubMirrorBall::OnEnable() { StartRoutine(ColorRoutine()); }

void StageClubMirrorBall::ColorSet() {
  if (lightSprite2D && tmpRen) lightSprite2D->SetColor(tmpRen->color);
}

rt::Routine StageClubMirrorBall::ColorRoutine() {
  if (!tmpRen || colors.empty()) co_return;
  // Starting on the last colour makes the first tween the same step as the later wrap-around: with
  // colours A, B, C the walk is C to A, A to B, B to C, then C to A again.
  tmpRen->color = colors.back();
  size_t index = 0;
  while (true) {
    if (index >= colors.size()) index = 0;
    // The tween runs on the sprite, and the callbacks copy its colour to the light at the start,
    // on each update and at the end, so the light also gets the exact final colour.
    rt::TweenHandle t = rt::DOColor(tmpRen.Get(), colors[index], 1.0f)
                            .SetEase(rt::Ease::Linear)
                            .OnStart([this] { ColorSet(); })
                            .OnUpdate([this] { ColorSet(); })
                            .OnComplete([this] { ColorSet(); });
    co_await t;
    // The sprite may have been destroyed during the wait, and the next tween would need it.
    if (!tmpRen) co_return;
    ++index;
  }
}

RT_REGISTER(StageClubDJLedAnimation) {
  RT_FIELD(myRen);
  RT_FIELD(color1);
  RT_FIELD(color2);
  RT_FIELD(twinkleTime);
  RT_METHOD(ColorSwap);
}

void StageClubDJLedAnimation::OnEnable() { StartRoutine(TwinkleRoutine()); }

void StageClubDJLedAnimation::ColorSwap() { std::swap(color1, color2); }

rt::Routine StageClubDJLedAnimation::TwinkleRoutine() {
  if (!myRen) co_return;
  myRen->color = color1;
  // A zero time would spin without yielding a frame.
  float t = std::max(twinkleTime, 1.0f / 60);
  // One round is two tweens, so the default twinkleTime of 0.3 gives a 0.6 s cycle. The colours
  // are read anew for each tween, which lets ColorSwap work without a restart.
  while (myRen) {
    co_await rt::DOColor(myRen.Get(), color2, t).SetEase(rt::Ease::Linear);
    if (!myRen) co_return;
    co_await rt::DOColor(myRen.Get(), color1, t).SetEase(rt::Ease::Linear);
  }
}

RT_REGISTER(BuildObjectSpeaker) {
  RT_FIELD(myTrf);
  RT_FIELD(rotTrf);
}

void BuildObjectSpeaker::Update() {
  rt::GameObject* root = myTrf ? myTrf.Get() : gameObject();
  if (!rotTrf) return;
  bool mirrored = IsMirrored(root->transform.Position().x);
  // Written every frame, so a speaker that is moved across the line turns with it, and any other
  // local rotation given to rotTrf is overwritten. At x = -9 exactly it is turned; at -8.9 it is
  // not.
  rotTrf->transform.SetLocalEulerAngles(mirrored ? rt::Vec3{0, 180, 0} : rt::Vec3{0, 0, 0});
}

RT_REGISTER(StageLightColorChangeEvent) {
  RT_FIELD(lightSprite2D);
  RT_FIELD(buildObjectSkinController);
  RT_METHOD(AfterChangeColor);
}

// The pointer leads into the skin's own palette, so callers use it at once and do not keep it.
const rt::Color* StageLightColorChangeEvent::ThirdColor(const BuildObjectSkinController* skin) {
  if (skin && skin->lastCG && skin->lastCG->colors.size() >= 3) return &skin->lastCG->colors[2];
  // Scene data without a palette of three colours: the light keeps its own colour.
  if (!warned_) {
    warned_ = true;
    rt::LogWarning("StageLightColorChangeEvent '{}': no applied palette of three colours; the light keeps its colour",
                   gameObject()->Name());
  }
  return nullptr;
}

void StageLightColorChangeEvent::AfterChangeColor() {
  if (!lightSprite2D) return;
  if (const rt::Color* c = ThirdColor(buildObjectSkinController.Get())) lightSprite2D->SetColor(*c);
}

// Takes the colour from the pool's template object, not from the placed copy: skin controller,
// placed object, its pool, the pooled template, then that template's skin controller. A break in
// the chain reaches ThirdColor as null, which leaves the light's colour alone. Where the template
// has a palette, it overrides what AfterChangeColor set from the copy.
void StageLightColorChangeEvent::LateUpdate() {
  if (!lightSprite2D || !buildObjectSkinController) return;
  BuildObject* placed = buildObjectSkinController->buildObject.Get();
  PoolingManagerBase* pool = placed ? placed->myPoolManager.Get() : nullptr;
  auto* tmpl = pool ? dynamic_cast<BuildObject*>(pool->poolObject.Get()) : nullptr;
  const rt::Color* c = ThirdColor(tmpl ? tmpl->buildObjectSkinController.Get() : nullptr);
  if (c && !(*c == lightSprite2D->color)) lightSprite2D->SetColor(*c);
}

RT_REGISTER(DishHintPoolObject) {}
