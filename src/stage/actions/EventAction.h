#pragma once
// What a tappable object does when the hero has reached it. Stage content
// derives its own actions from this.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class EventObject;

class EventAction : public rt::Component {
  RT_COMPONENT(EventAction)
 public:
  rt::Ref<EventObject> eventObject;

  virtual void StartEventAction() = 0;

  // Binds to the EventObject on the same object when none is set, and makes
  // itself that object's action when it has none (what attaching it while
  // authoring does).
  void BindToEventObject();
  void Awake() override;
};
