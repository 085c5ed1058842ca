/*
 * Declares an action whose single scene link, popEvent, names the pop-up it opens.
 */
#pragma once
// Opens a close-up pop-up.
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class PopEvent;

class EventActionPopUp : public EventAction {
  RT_COMPONENT(EventActionPopUp)
 public:
  rt::Ref<PopEvent> popEvent;

  void StartEventAction() override;
};
