#pragma once
// A thing the hero places in a room (build mode). Not built yet: registered so
// scenes and the fields that point at one load, with bodies that do nothing.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class BuildObject : public rt::Component {
  RT_COMPONENT(BuildObject)
 public:
  // The way out of the placed object from a pivot next to it; none yet.
  rt::Vec2i CheckPivotDir(rt::Vec2i pivot) const;
  void RemoveObject();
};
