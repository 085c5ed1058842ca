#pragma once
// Runs its scene-bound event when pressed.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class PointerDownTrigger : public rt::Component {
  RT_COMPONENT(PointerDownTrigger)
 public:
  rt::SceneAction downEvent;
  // The press (pointer-down handler and scene binding).
  void OnPointerDown();
};
