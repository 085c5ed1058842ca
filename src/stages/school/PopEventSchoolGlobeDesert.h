#pragma once
// The lab's desert globe, seen at three depths: each tap zooms one view
// deeper. In the desert the dark cloud brings rain; the man and his dog
// dance and the man hands over a key, once. Raindrops come from independent
// timers while the desert view shows.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/BoxInformation.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
class Collider2D;
class ParticleEmitter;
class Random;
class SpriteRenderer;
}  // namespace rt
class AudioSourcePool;
class ItemInformation;
class PoolingManagerBase;
class PopEvent;
class PopEventSchoolGlobeDesert;

class PopEventSchoolGlobeDesert : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolGlobeDesert)
 public:
  enum class LevelState { level1 = 0, level2 = 1, level3 = 2 };

  struct SkyColorSet {
    std::vector<rt::Ref<rt::SpriteRenderer>> myRens;
    rt::Color normalColor = rt::Color::White();
    rt::Color darkColor = rt::Color::White();
    void SetColorNormal();
    void SetColorDark();
    void PlayColorChangeAnimation(float changeTime);
    static void RtReflect(rt::TypeBuilder<SkyColorSet>& b);
  };

  struct RainDropTimerInformation {
    float targetGap = 0;
    float timer = 0;
    rt::Ref<PopEventSchoolGlobeDesert> popEventSchoolGlobeDesert;
    void SetTargetGap();
    void DoUpdate(float dt);
    static void RtReflect(rt::TypeBuilder<RainDropTimerInformation>& b);
  };

  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<rt::GameObject> myTrf;  // not read
  std::vector<SkyColorSet> skyColorSets;
  rt::Ref<rt::SpriteRenderer> skyRen;
  BoolStageSaver isClearSaver{"isGlobeClearSaver", false};
  BoolStageSaver isGetKeySaver{"isGlobeGetKeySaver", false};
  rt::Ref<rt::GameObject> level1Obj;
  rt::Ref<rt::GameObject> level2Obj;
  rt::Ref<rt::GameObject> level3Obj;
  LevelState nowLevelState = LevelState::level1;
  rt::Ref<rt::GameObject> cloudObj;
  rt::Ref<rt::ParticleEmitter> rainParticle;  // not read
  rt::Ref<ItemInformation> darkCloudItemInformation;
  rt::Ref<ItemInformation> keyItemInfo;
  std::string getKeyStr = "getKey";
  rt::Ref<rt::Animator> dogAnim;
  rt::Ref<rt::Animator> manAnim;
  std::string surpriseStr = "Surprise";
  std::string danceStr = "Dance";
  rt::Ref<rt::Animator> miniDogAnim;
  rt::Ref<rt::Animator> miniManAnim;
  rt::Ref<rt::GameObject> leftCloudTrf;
  rt::Ref<rt::GameObject> rightCloudTrf;
  BoxInformation startBoxInformation;
  BoxInformation endBoxInformation;
  rt::Vec2 leftEndPosition{-23, 50};
  rt::Vec2 rightEndPosition{23, 50};
  float skyFadeValue = 0.3f;
  std::string desertAnimtionLockStr = "desertAnimtionLock";
  rt::Ref<rt::Collider2D> manCol;
  rt::AudioClipRef rainDropClip;
  rt::Ref<AudioSourcePool> rainDropSourcePool;  // run time
  rt::Ref<PoolingManagerBase> rainDropPoolingManager;
  bool isRainDropOn = false;
  rt::Vec2 randomGap{0.2f, 0.3f};
  std::vector<RainDropTimerInformation> timerInformations;
  // Said when the dry desert (or its man) is tapped without the dark cloud.
  DialogueSet2 dryDialogueSet;
  // Once it has rained and the key is given, the view still answers a tap.
  DialogueSet2 doneDialogueSet;
  // The pale cloud held over the desert: too white to rain, it needs darkening.
  rt::Ref<ItemInformation> paleCloudItemInformation;
  DialogueSet2 paleCloudDialogueSet;
  // The man's thanks; the key is handed over when it closes.
  DialogueSet2 thanksDialogueSet;
  // The rainy desert tapped off the man while he still holds the key: he
  // waves the hero over (a tap near him is his own).
  DialogueSet2 waveDialogueSet;
  // Said at each opening until the player has zoomed in once: nothing
  // else tells that a tap on the globe brings the land closer.
  DialogueSet2 firstOpenDialogueSet;

  void DoInit() override;
  void ClickGlobe();
  void ClickDesert();
  void ClickMan();
  void SayFirstOpen();
  void SetLevel1();
  void SetLevel2();
  void SetLevel2State();
  void SetLevel3();
  void SetAnimState();
  void SetClear(bool b);
  void RainDropSoundOn(bool withFade);
  void RainDropSoundOff();
  void Update() override;
  // One drop from the pool, between the two boxes.
  void SpawnDrop();
  bool IsRainSoundPlaying() const;
  int DropCount() const { return dropCount_; }  // drops started (tests read it)
  void OnDisable() override;
  // The random source of the drops (the global one unless a test sets another).
  static rt::Random& RainRandom();
  static void SetRainRandom(rt::Random* random);

 private:
  rt::Routine DesertAnimation();
  void ShowOnly(rt::GameObject* view);
  bool hooked_ = false;
  bool lockHeld_ = false;
  bool givingKey_ = false;
  bool zoomedOnce_ = false;
  int dropCount_ = 0;
};
