#pragma once
// The lab's sink: a tap and a slot under it. With the tap running, the empty
// watering can in the slot becomes the filled one, in either order. The water
// sound loops only while the close-up is open and the tap is on.
#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stage/popups/PopEventObjectPair.h"

namespace rt {
class SpriteRenderer;
}
class AudioSourcePool;
class ItemInformation;
class PopEvent;
class PopEventItemSetter;

class PopEventSchoolWaterDesk : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolWaterDesk)
 public:
  rt::Ref<PopEvent> myPopEvent;
  PopEventObjectPair waterPillar;
  PopEventObjectPair waterPillarWithCan;
  PopEventObjectPair wateringCan;  // not read
  rt::Ref<rt::SpriteRenderer> waterTapRen;
  rt::SpritePtr upSprite;
  rt::SpritePtr downSprite;
  BoolStageSaver isHorseDown{"isHorseDown", false};
  BoolStageSaver isWaterMake{"isWaterMake", false};
  rt::AudioClipRef waterLoopClip;
  rt::Ref<AudioSourcePool> waterLoopPool;  // run time
  rt::Ref<PopEventItemSetter> myItemSetter;
  rt::Ref<ItemInformation> wateringCanItemInfo;
  rt::Ref<ItemInformation> wateringCanOnWaterItemInfo;

  void DoInit() override;
  void ClickWaterTap();
  void SetItemEvent();
  // The slot's tap: with nothing in hand an empty slot says what it is for.
  void ClickSlot();
  DialogueSet2 emptySlotDialogueSet;
  void SetHorseDown(bool b);
  void TryWaterLoopActive();
  void TryWaterLoopDisactive();
  void TryWaterincCanChange();
  void RenewalPillarState();

  bool IsLoopPlaying() const;

 private:
  bool hooked_ = false;
};
