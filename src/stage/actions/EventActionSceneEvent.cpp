#include "stage/actions/EventActionSceneEvent.h"

RT_REGISTER(EventActionSceneEvent) {
  b.Base<EventAction>("EventAction")
      .Field("sceneEvent", &EventActionSceneEvent::sceneEvent)
      .Method("StartEventAction", &EventActionSceneEvent::StartEventAction);
}

void EventActionSceneEvent::StartEventAction() { sceneEvent.Invoke(); }
