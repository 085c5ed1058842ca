#pragma once
// The neon sign in the doorway to the bar. The hero walks onto it and reads
// it at once (the tap's answer; said only after the walk on, it came late and
// was lost to any tap during that walk), the bar's camera slides over, then he
// walks on into the bar: the doorway itself lies outside the bar's view, and a
// hero left there was off-screen.
#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

class SectionChanger;

class ClubBarSign : public EventAction, public InitFace {
  RT_COMPONENT(ClubBarSign)
 public:
  rt::Ref<SectionChanger> passage;  // the doorway's section changer
  rt::Vec2 walkInTo{108, -72};      // world point inside the bar's view
  DialogueSet2 signDialogue;        // said as soon as he stands on the sign
  // Said once a play: read again on every way through, it cost a tap each time.
  BoolStageSaver saidSaver{"BarSign.Said", false};

  // A stage begun afresh reads the sign again, like every other save of the club.
  void DoInit() override;
  void StartEventAction() override;

 private:
  rt::Routine WalkIn();
};
