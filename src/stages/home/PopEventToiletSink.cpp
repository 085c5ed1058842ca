/*
 * Drains the basin in two phases, or shows it drained at once, both through WaterDown. The
 * animated call saves the flag, hooks WhenClose to the close-up and starts DrainRoutine, which
 * lowers the water for 2 s while WhirlpoolRoutine grows the whirlpool, then hands over to 1.5 s of
 * shrinking and fading tweens. WhenClose stops whatever is still running and calls
 * WaterDown(false), the same end state DoInit uses for a saved drain.
 */
#include "stages/home/PopEventToiletSink.h"

#include <algorithm>

#include "core/AudioSourcePool.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(PopEventToiletSink) {
  RT_FIELD(myPopEvent);
  RT_FIELD(waterRenderer);
  RT_FIELD(whirlRenderer);
  RT_FIELD(waterCenterTrf);
  RT_FIELD(whirlpoolTrf);
  RT_FIELD(whirlpoolAnim);
  RT_FIELD(waterCoverObj);
  RT_FIELD(waterPillarRen);
  RT_FIELD(waterPillarTrf);
  RT_FIELD(waterMaxHeight);
  RT_FIELD(waterMinHeight);
  RT_FIELD(whirlPoolMaxHeight);
  RT_FIELD(whirlPoolMinHeight);
  RT_FIELD(waterDownSaver);
  RT_FIELD(fieldWater);
  RT_FIELD(fieldStackHint);
  RT_FIELD(sinkDrainAuidioClip);
  RT_FIELD(targetSize);
  RT_METHOD(WaterDown);
  RT_METHOD(WhenClose);
}

namespace {
void ShowSinkPart(const rt::Ref<rt::GameObject>& go, bool b) {
  if (go) go->SetActive(b);
}
}  // namespace

void PopEventToiletSink::DoInit() {
  if (saver_support::IsResetRequested()) waterDownSaver.SetDefault();
  draining_ = false;
  if (waterDownSaver.GetValue()) WaterDown(false);
}

// Only the animated call checks and saves the flag; the other just sets the picture and can be
// repeated, as DoInit and WhenClose do.
void PopEventToiletSink::WaterDown(bool withAnimation) {
  if (withAnimation) {
    if (draining_ || waterDownSaver.GetValue()) return;  // drains once
    // Saved now: a restart during the animation finds the sink drained.
    waterDownSaver.SetValue(true);
    draining_ = true;
    rt::Ref<PopEventToiletSink> self(this);
    if (PopEvent* pop = myPopEvent.Get())
      pop->onceCloseAction.Add(
          [self] {
            if (self) self->WhenClose();
          },
          this);
    StartRoutine(DrainRoutine());
  } else {
    // The animation itself leaves the cover and the pillar showing; they go when WhenClose comes
    // through here.
    if (waterRenderer) waterRenderer->gameObject()->SetActive(false);
    ShowSinkPart(whirlpoolTrf, false);
    ShowSinkPart(waterCoverObj, false);
    if (waterPillarTrf) waterPillarTrf->SetActive(false);
    if (waterPillarRen) waterPillarRen->gameObject()->SetActive(false);
  }
  // The room changes at once on both paths, even while the close-up is still draining.
  ShowSinkPart(fieldWater, false);
  ShowSinkPart(fieldStackHint, true);
}

rt::Routine PopEventToiletSink::DrainRoutine() {
  drainSoundPool = SoundExtensions::PopPlay(sinkDrainAuidioClip);
  // One drop moves both water and whirlpool, so they sink in step. With the default sizes it is 45
  // - 31 = 14: after 1 s f is 0.5, the water is 31 + 7 = 38 high and the whirlpool sits at -16 + 7
  // = -9.
  const float drop = waterMaxHeight.y - waterMinHeight.y;
  StartRoutine(WhirlpoolRoutine(1));
  const double start = rt::Time::time();
  for (;;) {
    float t = static_cast<float>(rt::Time::time() - start);
    if (t >= 2) break;
    float f = 1 - t / 2;
    if (whirlpoolTrf) {
      rt::Vec3 p = whirlpoolTrf->transform.LocalPosition();
      whirlpoolTrf->transform.SetLocalPosition({whirlPoolMinHeight.x, whirlPoolMinHeight.y + drop * f, p.z});
    }
    if (waterRenderer) waterRenderer->size = {waterMinHeight.x, waterMinHeight.y + drop * f};
    co_await rt::Frames(1);
  }
  // The loop ends on the first frame at or past 2 s, before drawing f = 0, so the final size is
  // set here. The whirlpool's 1 s growth is over by now and doesn't compete with the scale tween
  // below.
  if (waterRenderer) waterRenderer->size = waterMinHeight;
  if (waterCenterTrf) rt::DOScale(waterCenterTrf.Get(), 0.5f, 1.5f).SetEase(rt::Ease::Linear);
  if (whirlpoolTrf)
    rt::DOScale(whirlpoolTrf.Get(), rt::Vec3{targetSize.x * 0.5f, targetSize.y * 0.5f, targetSize.z * 0.5f}, 1.5f)
        .SetEase(rt::Ease::Linear);
  if (waterRenderer) rt::DOFade(waterRenderer.Get(), 0, 1.5f).SetEase(rt::Ease::Linear);
  if (whirlRenderer) rt::DOFade(whirlRenderer.Get(), 0, 1.5f).SetEase(rt::Ease::Linear);
}

// Grows the whirlpool from nothing to targetSize and speeds its animator from 1 to 1.5. Halfway, u
// is 0.5: the default scale is {0.25, 0.25, 0.5} and the speed 1.25. The duration must be above
// zero, as t is divided by it.
rt::Routine PopEventToiletSink::WhirlpoolRoutine(float duration) {
  if (whirlpoolTrf) {
    whirlpoolTrf->SetActive(true);
    whirlpoolTrf->transform.SetLocalScale({0, 0, 0});
  }
  if (whirlpoolAnim) whirlpoolAnim->speed = 1;
  const double start = rt::Time::time();
  for (;;) {
    float t = static_cast<float>(rt::Time::time() - start);
    float u = std::min(t / duration, 1.0f);
    if (whirlpoolTrf) whirlpoolTrf->transform.SetLocalScale({targetSize.x * u, targetSize.y * u, targetSize.z * u});
    if (whirlpoolAnim) whirlpoolAnim->speed = 1 + 0.5f * u;
    // Tested after the values are applied, so the last pass, with u capped at 1, lands exactly on
    // the full size.
    if (t >= duration) break;
    co_await rt::Frames(1);
  }
}

// Closing the close-up ends the drain at once (also later: the hook stays).
void PopEventToiletSink::WhenClose() {
  draining_ = false;
  // This ends both routines, but the second-phase tweens outlive DrainRoutine and are killed one
  // target at a time.
  StopAllRoutines();
  if (waterCenterTrf) rt::KillTweensOf(waterCenterTrf.Get());
  if (whirlpoolTrf) rt::KillTweensOf(whirlpoolTrf.Get());
  if (waterRenderer) rt::KillTweensOf(waterRenderer.Get());
  if (whirlRenderer) rt::KillTweensOf(whirlRenderer.Get());
  if (AudioSourcePool* src = drainSoundPool.Get()) src->DisableObject();
  drainSoundPool = rt::Ref<AudioSourcePool>();
  WaterDown(false);
}
