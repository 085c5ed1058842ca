#pragma once
// The scene's tile grid: world point to grid cell.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Tilemap;
}

struct Vec3i {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vec3i&) const = default;
};

class TileGridManager : public rt::Component {
  RT_COMPONENT(TileGridManager)
 public:
  rt::Ref<rt::Tilemap> myGird;

  // The cell that holds the point (z 0); 18-unit cells from the world origin without a grid.
  Vec3i WorldPositionToTilePosition(rt::Vec3 worldPosition) const;
};
