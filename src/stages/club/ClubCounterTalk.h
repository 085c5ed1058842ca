#pragma once
// What the bar counter's close-up says as it opens. The shaker works whether
// the bartender is there or not, so the player hears at the first look that he
// knows the recipes and is away (or back), before a guess comes out strange;
// and with the shaker gone after a shake, what to do next (the bare counter
// read as a close-up emptied by mistake).
#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class PopEventMakeDrink;

class ClubCounterTalk : public rt::Component, public InitFace {
  RT_COMPONENT(ClubCounterTalk)
 public:
  rt::Ref<PopEventMakeDrink> popEventMakeDrink;
  DialogueSet2 awayDialogue;          // the first look while he is away
  DialogueSet2 backDialogue;          // the first look once he is back
  DialogueSet2 takenGoodDialogue;     // shaker gone, a good drink in the bag
  DialogueSet2 takenStrangeDialogue;  // shaker gone, only a strange drink
  // Each said once a play: heard on every look they cost a tap each time.
  BoolStageSaver awaySaidSaver{"CounterTalk.AwaySaid", false};
  BoolStageSaver backSaidSaver{"CounterTalk.BackSaid", false};

  void DoInit() override;
  // The line for a look at the counter now; empty when there is nothing to say.
  DialogueSet2 LineForOpen();
  void SayOnOpen();
};
