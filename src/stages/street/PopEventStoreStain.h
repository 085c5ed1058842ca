#pragma once
// The sticky stain on the floor: the mop wipes it away for good and uncovers
// what is painted under it.
#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class ItemInformation;
class PopEvent;

class PopEventStoreStain : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventStoreStain)
 public:
  rt::Ref<PopEvent> myPopEvent;
  BoolStageSaver isStainEraseSaver{"isStainErase", false};
  float startX = 69;
  float endX = -69;
  float mopEndx = -157;
  float moveSpeed = 200;
  rt::Ref<rt::GameObject> mopPivot;
  rt::Ref<rt::GameObject> coverPivot;
  rt::Ref<rt::GameObject> maskPivot;
  rt::Ref<rt::GameObject> fieldStainObj;
  rt::Ref<rt::GameObject> fieldHintObj;
  rt::Ref<ItemInformation> mopItem;
  rt::AudioClipRef cleaningClip;
  DialogueSet2 needMopDialogue;  // a tap without the mop: what the stain hides

  void DoInit() override;
  void SetIdle();
  void ClickStain();
  void PlayMopAnimation();
};
