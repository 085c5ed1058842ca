#pragma once
// The screwed-shut case of the alley's power pole: the screwdriver opens it
// (used up, saved); open, a tap opens the pole's close-up. Shut, the hero
// says so.
#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

class AlleyPowerPole;
class ItemInformation;
class PopEvent;

class AlleyPoleCase : public EventAction, public InitFace {
  RT_COMPONENT(AlleyPoleCase)
 public:
  rt::Ref<AlleyPowerPole> alleyPowerPole;
  rt::Ref<ItemInformation> openItem;
  rt::Ref<PopEvent> popEvent;
  BoolStageSaver isOpenSaver{"AlleyPoleCase.isOpen", false};
  DialogueSet2 shutDialogue;
  rt::AudioClipRef openClip;
  rt::Vec2 itemUsePosition{0, 24};

  void DoInit() override;
  void StartEventAction() override;
  bool IsOpen() { return isOpenSaver.GetValue(); }
};
