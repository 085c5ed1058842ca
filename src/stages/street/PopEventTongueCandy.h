#pragma once
// The shop dog and the lollipop: given the candy, the dog licks it away with
// drops falling, and the key that was inside stays to be taken.
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "core/PoolObjectBase.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt
class ItemInformation;
class PoolingManagerBase;
class PopEvent;
class PopEventTongueCandy;

class NeedleParticle : public PoolObjectBase {
  RT_COMPONENT(NeedleParticle)
 public:
  rt::Ref<PopEventTongueCandy> popEventTongueCandy;
  rt::Ref<rt::SpriteRenderer> myRen;
  float pushPosition = -54;

  void DoFall(rt::Vec3 startPosition, float speed);
  void DisableObject() override;
};

class PopEventTongueCandy : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventTongueCandy)
 public:
  rt::Ref<PopEvent> myPopEvent;
  BoolStageSaver madeCandyKey{"madeCandyKey", false};
  BoolStageSaver getCandyKey{"getCandyKey", false};
  rt::Ref<rt::GameObject> needleObj;
  rt::Ref<rt::SpriteRenderer> needleRen;
  rt::Ref<rt::GameObject> candyObj;
  rt::Ref<rt::SpriteRenderer> bigCandyRen;
  rt::Ref<rt::SpriteRenderer> middleCandyRen;
  rt::Ref<ItemInformation> candyItem;
  rt::Ref<ItemInformation> candyKeyItem;
  std::string candyMeltAnimationStr = "candyMeltAnimation";
  rt::RoutineHandle needleCor;  // run time
  rt::AudioClipRef lickingClip;
  DialogueSet2 wantDialogue;  // tapped without the candy
  DialogueSet2 doneDialogue;  // tapped once the key was taken
  rt::Ref<PoolingManagerBase> needlePoolManager;
  std::vector<rt::Ref<NeedleParticle>> onNeedleParticles;  // run time
  float alphaValue = 1;

  void DoInit() override;
  void SetMadeCandyKey();
  void ClickThis();
  rt::TweenHandle DoNeedleFade(float alpha, float fadeTime);
  void ClearAll();
  void Update() override;
  rt::Routine CandyMeltAnimationCor();
  rt::Routine NeedleMaking();
  void Forget(NeedleParticle* p);

 private:
  bool meltLock_ = false;
};
