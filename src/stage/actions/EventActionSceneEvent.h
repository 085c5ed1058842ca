/*
 * Declares an action whose whole state is the one scene event it raises.
 */
#pragma once
// Raises a scene event list.
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class EventActionSceneEvent : public EventAction {
  RT_COMPONENT(EventActionSceneEvent)
 public:
  rt::SceneAction sceneEvent;

  void StartEventAction() override;
};
