#pragma once
// The stray cat asleep in the alley. While the lamp is dark a tap only makes
// it snore; once the lamp is lit it wakes, turns, walks off along one of two
// paths (chosen by where the hero stands) and leaves a key. "isCatSleep"
// true means it has gone.
#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
}
class PopEventPowerPole;
class PoolingManagerBase;

class AlleySleepingCat : public EventAction, public InitFace {
  RT_COMPONENT(AlleySleepingCat)
 public:
  enum class CatPath { A, B };

  rt::Ref<PopEventPowerPole> eventPowerPole;
  rt::Ref<PoolingManagerBase> sleepZPoolManager;
  bool effectPlaying = false;  // run time
  bool isFliepd = false;       // run time
  rt::Vec3 zUpDir{-1, 1.5f, 0};
  rt::Ref<rt::Animator> catAni;
  rt::AudioClipRef sleepClip;
  rt::AudioClipRef awakeClip;
  BoolStageSaver isCatSleepSaver{"isCatSleep", false};
  rt::Ref<rt::GameObject> keyObj;
  rt::Vec3 yMovePosition{-18, -54, 0};
  rt::Vec3 xMovePosition{90, -54, 0};
  rt::Vec3 MovePosition2_1{36, -18, 0};
  rt::Vec3 MovePosition2_2{36, -36, 0};
  rt::Vec3 MovePosition2_3{90, -36, 0};

  void DoInit() override;
  void StartEventAction() override;
  void MakeSleepEffect();
  void SetAwake(bool withAnimation);
  void SetFlip(bool fliped);
  bool IsGone() { return isCatSleepSaver.GetValue(); }
  // Path A when the hero is farther off sideways than up or down.
  static CatPath ChoosePath(rt::Vec2 heroPosition, rt::Vec2 catPosition);

 private:
  rt::Routine MakeSleepEffects();
  rt::Routine AwakeAnimation();
  void Play(const char* state);
};
