#pragma once
// A raised spot the hero jumps onto when he reaches it (a box, a chair). A
// stand-in for the placed objects' step-on action: it makes the same jump.
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class StepOnSpot : public EventAction {
  RT_COMPONENT(StepOnSpot)
 public:
  int tileHeight = 1;
  float extraHeight = 0;
  float jumpValue = 18;

  void StartEventAction() override;
};
