#pragma once
// The water maker: a cup under the lowered spout with the power on fills.
// The water belongs to the machine: once made, every cup taken out is full.
#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt
class AudioSourcePool;
class ItemInformation;
class PopEvent;
class PopEventStoreConcent;

class PopEventWaterMaker : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventWaterMaker)
 public:
  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<rt::SpriteRenderer> horseRen;
  rt::SpritePtr horseUpSprite;
  rt::SpritePtr horseDownSprite;
  BoolStageSaver isHorseDown{"waterMaker.isHorseDown", false};
  BoolStageSaver isCupOn{"waterMaker.isCupOn", false};
  BoolStageSaver isCupWaterOn{"waterMaker.isCupWaterOn", false};
  rt::Ref<AudioSourcePool> waterLoopPool;  // run time
  rt::Ref<rt::GameObject> electricOnOffer;
  rt::Ref<rt::GameObject> horseButtonOnOffer;
  rt::Ref<rt::GameObject> fieldWaterOnOffer;
  rt::Ref<rt::GameObject> nothingWaterPillar;
  rt::Ref<rt::GameObject> cupWaterPillar;
  rt::Ref<rt::GameObject> CupOnOffer;
  rt::Ref<rt::GameObject> fieldCupOnOffer;
  rt::Ref<PopEventStoreConcent> popEventStoreConcent;
  rt::AudioClipRef waterLoopClip;
  DialogueSet2 noCupDialogue;  // the empty cup place tapped without a cup
  rt::Ref<rt::SpriteRenderer> cupRen;
  rt::SpritePtr waterCup;
  rt::SpritePtr emptyCup;
  rt::Ref<ItemInformation> emptyCupItemInfo;
  rt::Ref<ItemInformation> waterCupItemInfo;

  void DoInit() override;
  void SetCupOn(bool b);
  void SetWaterCup(bool b);
  void SetHorseDown(bool b);
  bool CheckWaterOn();
  void TryFieldWaterOn();
  void TryMakeCupWater();
  void TryWaterLoopActive();
  void TryWaterLoopDisactive();
  void ClickHorseButton();
  void ClickCupArea();

 private:
  bool PlugOn();
  double loopStart_ = -1;  // when our loop's source was taken
};
