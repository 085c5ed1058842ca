#pragma once
// The passenger asleep across the kids' seats. A tap shows his Zs; a cymbal
// clash from one of his listed tiles wakes him: he jumps, the screen goes
// dark, he stands, and the seat tiles he blocked are free. Once he is awake
// those tiles are freed at every start.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
class Animator;
}  // namespace rt
class GroundSpace;
class PoolingManagerBase;

class EventActionSubwaySleepboy : public EventAction, public InitFace {
  RT_COMPONENT(EventActionSubwaySleepboy)
 public:
  BoolStageSaver isWakeUpSaver{"isWakeUp", false};
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::SpritePtr sleepSprite;
  rt::SpritePtr wakeUpSprite;
  rt::Ref<rt::GameObject> sleeperObj;  // the sleeper's own object (this one when unset)
  rt::Ref<rt::GameObject> touchObj;    // his touch area, hidden once he stands
  rt::Ref<rt::GameObject> wakeUpManObj;
  rt::Ref<rt::Animator> standingAnim;
  rt::Ref<GroundSpace> groundSpace;
  std::vector<rt::Vec2i> deletePutSpaces;
  rt::Ref<PoolingManagerBase> sleepZPoolManager;
  bool effectPlaying = false;  // run time
  rt::AudioClipRef sleepClip;
  std::vector<rt::Vec2i> makeSoundCheckPositions;
  std::vector<rt::Vec2i> makeSoundCheckPositionsStanding;
  float seatPostion = 12;
  rt::Ref<rt::GameObject> jumpTrf;
  std::string lockReason = "wakeUpLock";

  void DoInit() override;
  void StartEventAction() override;
  void MakeSleepEffect();
  void SetWakeUp(bool b);
  void TryWakeUpHero();
  void PlayWakeUpAnimation();
  bool IsAwake() { return isWakeUpSaver.GetValue(); }
  bool isWakeUpPlaying = false;  // run time

 private:
  rt::Routine MakeSleepEffects();
  rt::Routine WakeUpAnimation();
  rt::Vec2i TileOf(rt::GameObject* go) const;
};
