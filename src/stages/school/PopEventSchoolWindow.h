#pragma once
// The hallway's cleaner window: a padlocked pane slides open; the board
// eraser goes in the cleaner's clamp; switched on, the cleaner shakes out
// chalk dust that gathers into a cloud, taken as an item.
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class ParticleEmitter;
}
class AudioSourcePool;
class EventAction;
class ItemInformation;
class Oddments;
class PopEvent;
class PopEventItem;
class PopEventLocker;

class PopEventSchoolWindow : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolWindow)
 public:
  // Said at a tap on the cleaner or its switch while the unlocked window is
  // still shut, and at the empty clamp without the eraser in hand.
  DialogueSet2 behindGlassDialogueSet;
  DialogueSet2 emptyClampDialogueSet;
  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<rt::GameObject> leftWindowTrf;
  rt::Ref<rt::GameObject> rightWindowTrf;
  rt::Ref<rt::GameObject> fieldLeftWindowObj;
  BoolStageSaver isWindowOpenSaver{"isWindowOpenSaver", false};
  rt::AudioClipRef windowOpenClip;
  rt::Ref<PopEventLocker> windowLocker;
  BoolStageSaver isEraserOnSaver{"isEraserOnCleanerSaver", false};
  rt::Ref<rt::GameObject> eraserObj;
  rt::Ref<rt::GameObject> eraserFieldObj;
  rt::Vec2 eraserOriginPosition{};
  rt::Ref<ItemInformation> eraserItemInfo;
  BoolStageSaver isCleanerSwitchOnSaver{"isCleanerSwitchOn", false};
  rt::Vec2 switchOnPosition{10, -9};
  rt::Vec2 switchOffPosition{14, -9};
  rt::Ref<rt::GameObject> switchTrf;
  rt::Ref<rt::GameObject> cleanerTrf;
  rt::Ref<rt::ParticleEmitter> smokeParticle;
  rt::AudioClipRef vibClip;
  rt::Ref<AudioSourcePool> vibAudioPool;  // run time
  rt::RoutineHandle shakeCor;             // run time; nothing sets it
  std::vector<rt::Vec2> targetPositions;
  int nowIndex = 0;
  float timer = 0;
  BoolStageSaver isCloudOnSaver{"isCloudOnSaver", false};
  rt::Ref<rt::GameObject> cloudOnOffer;
  rt::Ref<rt::GameObject> fieldCloud;
  rt::Ref<Oddments> cloudOddments;
  // The cloud's pickup in the close-up: once taken the cloud never shows again.
  rt::Ref<PopEventItem> cloudPopEventItem;
  // What a tap on a pane says once the window is open.
  rt::Ref<EventAction> paneLine;

  void DoInit() override;
  void ClickWhindow();
  // Either pane: locked, the padlock shakes (its own binding) and a line says
  // the window is locked; shut, the
  // pane slides open (players tap the window anywhere, not the left pane
  // alone); open, the pane's line.
  void ClickPane();
  void ClickCleaner();
  void ClickSwitch();
  // The line for the cleaner behind the shut (unlocked) window; false when it does not apply.
  bool SayBehindGlass();
  bool IsPadlocked();
  // Bound on the padlock after its own tap: a locked padlock says so.
  void ClickPadlock();
  bool SayPadlocked(const char* key);
  void SetWindowOpen(bool b);
  void SetEraserOn(bool b);
  void SetSwitchOn(bool b);
  void SetCloudOn(bool b);
  void CheckCloudMake();
  bool CheckCanMakeCloud();
  void PlayParticle();
  void ShakeOn();
  void ShakeOff();
  void PlayShakeAnimation(rt::Vec2 direction, float frequency);
  void PlayNextLevel();
  void PlayCloudOn();

  bool IsShaking() const { return shaking_; }
  bool IsHumPlaying() const;
  const std::vector<rt::Vec2>& AlignedPattern() const { return aligned_; }

 private:
  rt::Routine ShakeAnimation(rt::Vec2 direction, float frequency);
  bool IsCloudTaken();
  bool hooked_ = false;
  bool shaking_ = false;
  std::vector<rt::Vec2> aligned_;
};
