#pragma once
// An event action that only counts its starts: what ran an object's action, and how often.
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class CountingAction : public EventAction {
  RT_COMPONENT(CountingAction)
 public:
  int runs = 0;
  void StartEventAction() override { ++runs; }
};
