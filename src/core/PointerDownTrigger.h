#pragma once
// Runs its scene-bound event when pressed.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

class PointerDownTrigger : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(PointerDownTrigger)
 public:
  rt::SceneAction downEvent;
  void OnPointerDown(rt::PointerEventData& e) override;
  // The same from a scene binding or a test.
  void Press();
};
