#pragma once
// A shut section passage: starting it does nothing.
#include "stage/actions/EventAction.h"

class EventActionSectionChanger : public EventAction {
  RT_COMPONENT(EventActionSectionChanger)
 public:
  void StartEventAction() override {}
};
