#pragma once
// The sleeper in the family house: a tap shows sleep marks; the right dish
// wakes it once per scene: it jumps out of bed, takes the dish and walks off,
// leaving a key. A stage loaded with the dish solved starts it awake and gone.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

namespace rt {
class SpriteRenderer;
}
class HumanNpc;
class PoolingManagerBase;
class PopEventDish;

class SleepNpcPuzzle : public EventAction {
  RT_COMPONENT(SleepNpcPuzzle)
 public:
  rt::Ref<PopEventDish> popEventDish;
  rt::Ref<rt::GameObject> touchThingObj;
  rt::Ref<rt::GameObject> lastKeyObj;
  rt::Ref<rt::GameObject> dishObj;
  rt::Ref<HumanNpc> humanNpc;
  rt::Ref<rt::GameObject> smellEffectObj;
  rt::Ref<PoolingManagerBase> sleepZPoolManager;
  rt::AudioClipRef sleepClip;
  bool effectPlaying = false;  // run time
  rt::SpritePtr sleepSprite, awakeSprite;
  rt::Ref<rt::SpriteRenderer> blanketRen;
  rt::SpritePtr blanketOffSprite;
  rt::Vec2 dishFrontPosition{-36, 342};
  rt::Vec2i heroRightPosition{-2, 19};
  rt::Ref<rt::GameObject> zoomTrf;
  std::string awakeEventLockStr = "awakeEventLock";
  rt::AudioClipRef blanketOffClip, jumpClip, dishClip;
  bool isPlayedFoodAnimation = false;  // run time
  bool isWakeUpRunning = false;        // run time

  void StartEventAction() override;
  void MakeSleepEffect();
  void SetAwake();
  void PlayGetFoodAnimation();

 private:
  rt::Routine SleepMarkRoutine();
  rt::Routine WakeUpRoutine();
};
