#pragma once
// Keeps its object (its root) alive across scene loads from its first frame.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class StartDontDestroy : public rt::Component {
  RT_COMPONENT(StartDontDestroy)
 public:
  void Start() override;
};
