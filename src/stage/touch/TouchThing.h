#pragma once
// The tap receiver of a tappable object: forwards a tap to its EventObject or,
// without one, to a point event.
#include <functional>

#include "core/ValueEvent.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

class EventObject;

class TouchThing : public rt::Component {
  RT_COMPONENT(TouchThing)
 public:
  MyVector3Event myVector3Event;
  bool isBodyTouch = false;
  rt::Ref<rt::Collider2D> myCol;
  rt::Ref<EventObject> myEventObject;
  // Run time, set by an owner: a tap while the hero's moves are locked goes
  // here instead of being dropped (the exit key on the pad while he dances).
  std::function<void()> tapWhileMoveLocked;

  void DoTouch(rt::Vec3 touchPosition);
  // Step-on tap: only things marked for body touch react.
  void DoTouch2(rt::Vec3 touchPosition);
  // A pointer press on the thing: clamp, convert through the camera, DoTouch.
  // Not a pointer handler of the event system on purpose: the touch
  // controller already taps things under new touches, and a second route
  // would tap twice.
  void PointerDown(const rt::PointerEventData& e);
  // What adding the component while authoring does.
  void SetupWhenAdded();
  void DoInit() {}
};
