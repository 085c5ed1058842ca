#pragma once
// The girl under the tree. Reached by a hero in the target's outfit she plays
// her scene (surprise, steam, a pink burst, tears, and off she runs, leaving
// the gate key); any other outfit gets a puzzled bubble. The scene is saved as
// started at its first step: later loads show the key, the pink tree and the
// petals, and no girl.
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/Dir4.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
class ParticleEmitter;
}  // namespace rt
class AudioSourcePool;
class FieldSpBubbleDdd;
class FieldSpBubbleJump;
class HumanNpc;
class SchoolHeroinePassword;
class StageSchool;

class EventActionSchoolHeroine : public EventAction, public InitFace {
  RT_COMPONENT(EventActionSchoolHeroine)
 public:
  // Said with her puzzled bubble to a hero not dressed as the one she waits for.
  DialogueSet2 waitingDialogueSet;
  DialogueSet2 endDialogueSet;  // once she has run off: who she took the hero for, and the key
  static constexpr const char* kEndingLockStr = "HeroineEnding";
  static constexpr float kDddSeconds = 0.85f;
  static constexpr float kRunSpeed = 120;
  static constexpr float kRunToX = 54;

  rt::Ref<rt::Animator> heroineAnim;
  rt::Ref<rt::GameObject> treeGreen;
  rt::Ref<rt::GameObject> treePink;
  rt::Ref<StageSchool> stageSchool;
  rt::Ref<SchoolHeroinePassword> schoolHeroinePassword;
  rt::Ref<HumanNpc> humanNpc;
  rt::Ref<FieldSpBubbleDdd> fieldSpBubbleDdd;
  rt::Ref<FieldSpBubbleJump> fieldSpBubbleJump;
  rt::Ref<rt::Animator> boomAnim;
  rt::AudioClipRef boomClip;
  rt::Ref<rt::ParticleEmitter> sakuraParticle;
  std::vector<rt::Ref<rt::GameObject>> sakuraParticles;
  rt::Ref<rt::GameObject> visualTrf;
  std::vector<rt::Vec2i> originPivots;
  std::vector<rt::Vec2i> rightPivots;
  rt::AudioClipRef shakeClip1;
  rt::AudioClipRef steamClip;
  rt::Ref<rt::ParticleEmitter> steamParticle3;
  rt::Ref<rt::ParticleEmitter> steamParticle6;
  rt::Ref<rt::GameObject> keyObj;

  // run time
  rt::RoutineHandle dddCor;
  bool dddPlaying = false;
  rt::Vec3 shakeAdd{1, 1, 0};
  rt::Ref<AudioSourcePool> shakeAudioPool;
  rt::Ref<rt::ParticleEmitter> targetParticle;
  float steamGap = 1;
  rt::RoutineHandle steamCor;
  BoolStageSaver isClearSaver{"isSchoolHeroineClear", false};

  void StartEventAction() override;
  void DoInit() override;
  void SetClear(bool isClear);
  void SetGreen();
  void SetPink();
  void TryEventOnlyRight();
  void HintTriggerPassCheckWearAnswer();
  void ShakeOn1();
  void ShakeOn2();
  bool IsOutfitRight();
  bool IsScenePlaying() const { return scenePlaying_; }
  bool IsKeyTaken() const;

  // One shake leg each way and back, shakeTime times, `dur` in all.
  static rt::TweenHandle ShakeSequenceRepeat(rt::GameObject* targetTrf, float dur, rt::Vec3 dir, int shakeTime);

  void OnDestroy() override;

 private:
  rt::Routine ChangeAnimation();
  rt::Routine DddAnimation();
  rt::Routine HeroAvoidAnimation();
  rt::Routine SteamPlay();
  rt::Routine ShakeUpAnimation(float dur, float startLength, float upLength, int startVib, int upVib, int upCount);
  rt::Routine HeroGo();
  rt::Routine HeroRun(Dir4 targetDir);
  void ReleaseShakeSound();
  void SetSakuraActive(bool on);
  bool scenePlaying_ = false;
};
