#pragma once
// Hides its own object when created.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class DisactiveStart : public rt::Component {
  RT_COMPONENT(DisactiveStart)
 public:
  void Awake() override;
};
