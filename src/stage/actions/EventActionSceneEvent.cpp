/*
 * Forwards the start of the action to the linked scene event.
 */
#include "stage/actions/EventActionSceneEvent.h"

RT_REGISTER(EventActionSceneEvent) {
  b.Base<EventAction>();
  RT_FIELD(sceneEvent);
  RT_METHOD(StartEventAction);
}

void EventActionSceneEvent::StartEventAction() { sceneEvent.Invoke(); }
