#pragma once
// The floor area of a placed object that the hero can stand on. Not built yet:
// registered so fields that point at one load, with bodies that do nothing.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class GroundSpace : public rt::Component {
  RT_COMPONENT(GroundSpace)
 public:
  // The tiles, relative to `tile`, the hero can stand on; none yet.
  std::vector<rt::Vec2i> GetV2Array(rt::Vec2i tile) const;
};
