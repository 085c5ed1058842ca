#pragma once
// The gate in the yard: shut, a tap opens its close-up (where the key goes);
// open, a tap takes the hero out through it, as the open gate in the close-up
// does. Reopening the close-up there read as its cross not closing it.
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class PopEvent;
class PopEventSchoolLastDoor;

class EventActionSchoolGate : public EventAction {
  RT_COMPONENT(EventActionSchoolGate)
 public:
  rt::Ref<PopEvent> popEvent;
  rt::Ref<PopEventSchoolLastDoor> lastDoor;

  void StartEventAction() override;
};
