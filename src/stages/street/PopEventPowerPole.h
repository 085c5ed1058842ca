#pragma once
// The power pole's close-up: two torn lines. Both spread with the rubber
// gloves in hand ties them and lights the lamp for good; bare-handed the
// hero gets a shock and the lines drop again.
#include "core/BoolStageSaver.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class PopEvent;
class AlleyPowerPole;
class PopEventPowerPoleLine;
class ItemInformation;

class PopEventPowerPole : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventPowerPole)
 public:
  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<AlleyPowerPole> alleyPowerPole;
  rt::Ref<PopEventPowerPoleLine> upLine;
  rt::Ref<PopEventPowerPoleLine> downLine;
  rt::Ref<ItemInformation> rubberGlovesItem;
  BoolStageSaver clearPowerPoleEvent{"clearPowerPoleEvent", false};
  rt::Ref<rt::GameObject> tileObj;  // the tie over the joined lines

  void DoInit() override;
  void CheckEvent();
  void SetTie();
  bool IsClear() { return clearPowerPoleEvent.GetValue(); }
};
