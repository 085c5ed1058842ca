#pragma once
// Scene data for the pathfinding graph: the tile rectangle it covers. When
// it wakes up it lays the graph out over that area and scans it.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class PathGraphArea : public rt::Component {
  RT_COMPONENT(PathGraphArea)
 public:
  rt::Vec2i minTile{-5, -9};
  rt::Vec2i maxTile{4, 8};

  void OnEnable() override;
};
