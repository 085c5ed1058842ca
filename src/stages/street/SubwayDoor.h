#pragma once
// The car's door: while the train runs the hero says the doors won't open;
// once stopped at the station it clears the stage.
#include "core/DialogueSet2.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class StageSubway;

class SubwayDoor : public EventAction {
  RT_COMPONENT(SubwayDoor)
 public:
  rt::Ref<StageSubway> stageSubway;
  DialogueSet2 cantTouch;

  void StartEventAction() override;
};
