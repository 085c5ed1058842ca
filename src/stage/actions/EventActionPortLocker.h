#pragma once
// A shut passage: starting it does nothing.
#include "stage/actions/EventAction.h"

class EventActionPortLocker : public EventAction {
  RT_COMPONENT(EventActionPortLocker)
 public:
  void StartEventAction() override {}
};
