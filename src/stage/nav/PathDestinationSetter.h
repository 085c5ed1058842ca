#pragma once
// Keeps an agent's destination on a target object, every frame.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class IPathAgent;

class PathDestinationSetter : public rt::Component {
  RT_COMPONENT(PathDestinationSetter)
 public:
  rt::Ref<rt::GameObject> target;

  void Update() override;

 private:
  IPathAgent* Agent() const;
};
