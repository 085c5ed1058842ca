#pragma once
// The sink close-up: the basin holds water until something drains it; then
// what is painted at its bottom shows, in the close-up and in the room. The
// drained state is saved when the drain starts.
#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
class Animator;
}  // namespace rt
class AudioSourcePool;
class PopEvent;

class PopEventToiletSink : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventToiletSink)
 public:
  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<rt::SpriteRenderer> waterRenderer;  // drawn sliced; its size is animated
  rt::Ref<rt::SpriteRenderer> whirlRenderer;
  rt::Ref<rt::GameObject> waterCenterTrf;
  rt::Ref<rt::GameObject> whirlpoolTrf;
  rt::Ref<rt::Animator> whirlpoolAnim;
  rt::Ref<rt::GameObject> waterCoverObj;
  rt::Ref<rt::SpriteRenderer> waterPillarRen;
  rt::Ref<rt::GameObject> waterPillarTrf;
  rt::Vec2 waterMaxHeight{92, 45};
  rt::Vec2 waterMinHeight{92, 31};
  rt::Vec2 whirlPoolMaxHeight{0, -2};  // not read
  rt::Vec2 whirlPoolMinHeight{0, -16};
  rt::Vec3 holeUpCoverSize{8, 6, 1};  // not read
  float whirlpoolMaxHeight = 0;       // not read
  BoolStageSaver waterDownSaver{"toiletRoom.isWaterDown", false};
  rt::Ref<rt::GameObject> fieldWater;
  rt::Ref<rt::GameObject> fieldStackHint;
  rt::AudioClipRef sinkDrainAuidioClip;
  rt::Ref<AudioSourcePool> drainSoundPool;
  rt::Vec3 targetSize{0.5f, 0.5f, 1};

  void DoInit() override;
  void WaterDown(bool withAnimation);
  void WhenClose();

  bool IsDraining() const { return draining_; }

 private:
  rt::Routine DrainRoutine();
  rt::Routine WhirlpoolRoutine(float duration);
  bool draining_ = false;
};
