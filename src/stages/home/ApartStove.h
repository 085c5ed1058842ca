#pragma once
// The family house's stove: the frying pan and the egg go into the stove's
// close-up and the egg fries over the lit centre burner. The burner knobs are
// a code too: each must stand at the flame level the TV shows for it (the TV
// needs the remote, which the teddy bear hands over once it has shoes);
// solving them drops a stick. A hum follows the highest knob while the knobs'
// close-up is open.
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class Animator;
class SpriteRenderer;
}
class AudioSourcePool;
class ItemInformation;
class PopEvent;
class ApartBurnerStone;
class PopEventApartBunrnerPuzzle;
class PopEventApartTv;

class PopEventApartBurner : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventApartBurner)
 public:
  BoolStageSaver frypanOnSaver{"Burner.frypanOn", false};
  BoolStageSaver eggOnSaver{"Burner.eggOn", false};
  BoolStageSaver eggBakedSaver{"Burner.eggBaked", false};
  rt::Ref<rt::GameObject> frypanObject;
  rt::Ref<rt::GameObject> frypanFieldObject;
  rt::Ref<ItemInformation> frypanItem;
  rt::AudioClipRef frypanOnClip;
  rt::Ref<rt::GameObject> eggEventObj;
  rt::Ref<ItemInformation> eggItem;
  rt::AudioClipRef eggOnClip;
  rt::Ref<rt::Animator> eggAnim;
  rt::Ref<ItemInformation> fryEggItem;
  rt::AudioClipRef frySoundClip;
  std::string eggBakeLockStr = "eggBakeLock";
  rt::Ref<ApartBurnerStone> centerBurner;
  bool isFrying = false;  // run time

  void DoInit() override;
  void ClickToFrypanOn();
  void ClickToEggDrop();
  void TryEggBake();
  void SetFrypanActive(bool b);
  void SetEggActive(bool b);

 private:
  rt::Routine FryRoutine();
};

class ApartBurnerFire : public rt::Component {
  RT_COMPONENT(ApartBurnerFire)
 public:
  rt::Ref<rt::Animator> myAnim;
  int nowLevel = 0;
  std::string levelStr = "Level";
  void SetLevel(int level);
  void SetActive(bool b);
  void OnEnable() override;
};

class ApartBurnerStone : public rt::Component, public InitFace {
  RT_COMPONENT(ApartBurnerStone)
 public:
  std::vector<rt::Ref<ApartBurnerFire>> apartBurnerFires;
  rt::Ref<rt::GameObject> fieldFireObj;
  std::vector<rt::Ref<rt::GameObject>> leds;  // their count is the highest level
  IntStageSaver burnerPartLevelSaver{"burnerPartLevelSaver0", 0};
  rt::Ref<PopEventApartBurner> popEventApartBurner;
  rt::Ref<PopEventApartBunrnerPuzzle> popEventApartBunrnerPuzzle;
  int myPasswordIndex = 0;

  void DoInit() override;
  void PlusNowLevel();
  void SetLevel(int targetLevel);
  void SetPasswordLevel(int index);
  int Level() { return burnerPartLevelSaver.GetValue(); }
};

class TvFireSet : public rt::Component {
  RT_COMPONENT(TvFireSet)
 public:
  std::vector<rt::Ref<rt::GameObject>> fireSets;  // one per flame level picture
  void SetHint(int fireLevel);
};

class PopEventApartBunrnerPuzzle : public InputArrayPassword {
  RT_COMPONENT(PopEventApartBunrnerPuzzle)
 public:
  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<PopEventApartTv> popEventApartTv;
  rt::Ref<rt::GameObject> stickOnOfferObj;
  rt::Ref<rt::GameObject> stickVisualTrf;
  rt::Vec2 fallStartPosition{0, 40};
  rt::Vec2 fallEndPosition{0, 0};
  rt::AudioClipRef dropClip;
  rt::AudioClipRef burnLoopSound;
  std::vector<float> soundLevels;  // volume per code value
  bool isSoundOn = false;          // run time
  rt::Ref<AudioSourcePool> soundPop;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void SetBurnLoopSound();
  void BurnLoopSoundOff();
  void BurnLoopSoundOn();
  float HumVolume();  // the playing hum's volume (0 when none)

 private:
  rt::Routine FallRoutine();
  bool hooked_ = false;
};

class PopEventApartTv : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventApartTv)
 public:
  BoolStageSaver remoconOnSaver{"isRemoconOn", false};
  BoolStageSaver tvOnSaver{"isTVn", false};
  std::vector<rt::Ref<TvFireSet>> tvFireSets;
  rt::Ref<ItemInformation> remoconItemInfo;
  rt::Ref<rt::GameObject> remoconObj;
  rt::Ref<rt::GameObject> ledObj;
  rt::Ref<rt::GameObject> fieldLedObj;
  rt::Vec2 remoconOnStartPosition{0, -86};
  rt::Vec2 remoconOnPosition{0, -51};
  rt::Ref<PopEventApartBunrnerPuzzle> popEventApartBurner;
  // The power button, reachable only once the remote is in.
  rt::Ref<rt::GameObject> powerButtonObj;

  void DoInit() override;
  void CheckRemocon();
  void SwitchTvState();
  void SetTvActive(bool b);
  void SetRemoconActive(bool isActive, bool withAnimation);
  void CheckEquipRemocon();
  void CheckPassTvOnHint();  // scene-bound custom hint check
};

class PopEventBear : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventBear)
 public:
  rt::Ref<rt::GameObject> remoteControllerOnOffer;
  rt::Ref<rt::GameObject> remoteControllerFieldOnOffer;
  rt::Ref<rt::GameObject> footsObj;
  rt::Ref<rt::GameObject> shoesObj;
  rt::Ref<rt::GameObject> fieldShoesObj;
  rt::Ref<rt::GameObject> remoteVisualTrf;
  rt::Vec2 startPosition{0, 15};
  rt::Vec2 endPosition{0, 0};
  rt::AudioClipRef shoesOnClip;
  std::vector<rt::Ref<rt::SpriteRenderer>> footRens;
  rt::SpritePtr idleSprite;
  rt::SpritePtr gripSprite;
  rt::AudioClipRef footShakeClip;
  bool playingFootAni = false;  // run time
  // The shoes: the item that the feet take, and whether they are on (so the
  // bear's shoes and remote come back when the stage is loaded).
  rt::Ref<ItemInformation> shoesItem;
  BoolStageSaver shoesOnSaver{"Bear.isShoesOn", false};

  void DoInit() override;
  void OnEnable() override;
  void PlayFootAni();
  // A tap on the feet: the shoes in hand go on, anything else wiggles them.
  void ClickFeet();
  void RemoteControllerOn(bool playAni);
  void RemoteControllerOnBound() { RemoteControllerOn(true); }

 private:
  rt::Routine FootRoutine();
};
