#pragma once
// The microwave: with power and the door shut, the start button heats what
// lies in its slot; a cold hot dog becomes the hot one the moment it starts.
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt
class AudioSourcePool;
class ButtonObject;
class CabinetDoor;
class ItemInformation;
class PopEvent;
class PopEventItemSetter;
class PopEventStoreConcent;

class PopEventStoreMicrowave : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventStoreMicrowave)
 public:
  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<rt::GameObject> lightsObject;
  rt::Ref<PopEventStoreConcent> popEventStoreConcent;
  rt::Ref<CabinetDoor> microwaveDoor;
  rt::Ref<PopEventItemSetter> popEventItemSetter;
  rt::Ref<ItemInformation> hotDogItem;
  rt::Ref<ItemInformation> hothotDogItem;
  rt::Ref<rt::SpriteRenderer> smellVisual;
  rt::RoutineHandle hotTimeCor;                 // run time
  rt::Ref<AudioSourcePool> hotTimeSourcePool;   // run time
  rt::AudioClipRef hotTimeClip;
  DialogueSet2 noPowerDialogue;   // start pressed without power
  DialogueSet2 doorOpenDialogue;  // start pressed with the door open
  rt::Ref<ButtonObject> hotTimeButton;
  float hotTime = 4;
  bool isPlayHotTime = false;  // run time

  void DoInit() override;
  void ClickPlayButton();
  bool CheckCanBakePlay();
  void PlayHotTime();
  rt::Routine PlayHotTimeCor();
  void StopHotTime();
  // Whether the kept heating source is still the one we took.
  bool OwnsHotTimeSource();

 private:
  double sourceStart_ = -1;
};
