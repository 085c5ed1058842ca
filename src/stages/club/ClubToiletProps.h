#pragma once
// The toilet room's wash stand (its tap fills the water tong and pumps the
// water gun; the mop wipes the stain off its mirror) and the urinal (the filled
// gun set into it shoots the sticker off the gray key).
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stage/popups/PopEventObjectPair.h"

namespace rt {
class Animator;
class SpriteRenderer;
}  // namespace rt
class AudioSourcePool;
class ItemInformation;
class PopEvent;
class PopEventItem;
class PopEventItemSetter;
class PopEventOnOffButton;

class PopEventClubWashStand : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventClubWashStand)
 public:
  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<AudioSourcePool> waterLoopPool;  // run time: the kept running-water loop
  rt::AudioClipRef waterLoopClip;
  rt::Ref<PopEventOnOffButton> popEventOnOffButton;
  PopEventObjectPair waterPillarObj;
  rt::Ref<rt::GameObject> waterParticleObj;
  rt::Ref<ItemInformation> emptyWaterGunItem;
  rt::Ref<ItemInformation> fillWaterGunItem;
  // Said when the pump is done, in place of the got-item line: the gun was
  // already the player's, and "you got the water gun" read as a new item.
  DialogueSet2 filledDialogue;
  // Said when the filled bucket is lifted out of the basin, in place of the
  // got-item line: the bucket was already the player's.
  DialogueSet2 tongFilledDialogue;
  // Said when the empty basin is tapped with something it does not take: the
  // shake alone read as no answer.
  DialogueSet2 basinWrongDialogue;
  rt::Ref<rt::GameObject> waterGunObj;
  rt::Ref<rt::Animator> waterLineAnim;
  std::string watergunFillLockStr = "watergunFillLockStr";
  rt::Ref<rt::SpriteRenderer> waterTubeRen;
  std::vector<rt::SpritePtr> waterTubeSprites;
  rt::AudioClipRef drainClip;
  rt::Ref<PopEventItemSetter> popEventItemSetter;
  rt::Ref<ItemInformation> watertongEmptyItem;
  rt::Ref<ItemInformation> watertongWaterItem;
  BoolStageSaver isMopUseSaver{"isMopUseSaver", false};
  rt::Ref<ItemInformation> mopItemInformation;
  rt::Ref<rt::GameObject> mopTrf;
  PopEventObjectPair stainObj;
  rt::Vec2 mopStartPosition{100, 24};
  rt::Vec2 mopEraseDownPosition{38, 24};
  rt::Vec2 mopEraseUpPosition{38, 36};
  rt::AudioClipRef cleaningClip;
  DialogueSet2 stainDialogue;  // said when the stain is tapped without the mop
  DialogueSet2 stainWrongItemDialogue;  // another item used on it: the grime wants a scrub
  // Said when the wiped mirror is tapped: the marks alone read as a smear.
  DialogueSet2 cleanMirrorDialogue;
  // Said when an empty container goes into the basin with the tap off: the
  // player may not see that the tap is what fills it.
  DialogueSet2 tapOffDialogue;

  void DoInit() override;
  void WaterOn();
  void WaterOff();
  void TurnTapOff();
  void RenewalWaterParticle();
  void TryMakeWaterTong();
  void ClickWashStandHole();
  void ClickStain();
  void ClickMirror();
  void TryWaterLoopActive();
  void TryWaterLoopDisactive();
  void PlayWaterGunFillAnimation();
  bool IsTapOn();
  bool IsPumping() const { return pumping_; }
  void OnDestroy() override;

 private:
  bool pumping_ = false;
  rt::Routine PumpRoutine();
  rt::Routine WipeRoutine();
};

class PopEventUrinal : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventUrinal)
 public:
  BoolStageSaver isWaterGunOnSaver{"isWaterGunOnSaver", false};
  BoolStageSaver isGrayKeyOnSaver{"isGrayKeyOnSaver", false};
  rt::Ref<rt::GameObject> grayKeyOnOffer;
  rt::Ref<PopEventItem> grayKeyItem;
  rt::Ref<ItemInformation> watergunItem;
  rt::Ref<rt::GameObject> watergunObject;
  rt::Vec2 waterGunStartPosition{0, -93};
  rt::Vec2 waterGunEndPosition{0, -57};
  rt::Ref<rt::GameObject> waterParticleObj;
  rt::Ref<rt::GameObject> stickerObj;
  rt::AudioClipRef waterShotClip;
  // Said when the bowl is tapped before the gun is set: the sticker's words
  // are too small to read in the close-up.
  DialogueSet2 stickerDialogue;
  // Said when the urinal is tapped once the key was shot free.
  DialogueSet2 doneDialogue;
  // Said once the gun is set: set without a word, it read as the tap lost.
  DialogueSet2 gunSetDialogue;

  void DoInit() override;
  void ClickThis();

 private:
  rt::Routine JetRoutine();
};
