#pragma once
// Runs an action only when the hero stands at the right height; otherwise the
// hero hops twice in place.
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class EventActionHeight : public EventAction {
  RT_COMPONENT(EventActionHeight)
 public:
  rt::Ref<EventAction> heightAction;
  int myHeight = 1;
  static inline const std::string heightFailJumpStr = "HeightFailJump";

  void StartEventAction() override;

 private:
  rt::Routine FailJumpRoutine();
};
