#pragma once
// An area of a tile layer that a paint fills (the personal room's floor or wall).
#include <vector>

#include "engine/core/math.h"
#include "engine/render/tilemap.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class TilePaintInformation;

struct TileSetInformation {
  rt::Ref<rt::Tilemap> tilemap;
  rt::Vec2i pivot{0, 0};  // lower-left cell
  rt::Vec2i size{0, 0};
  std::vector<rt::Ref<rt::GameObject>> upCoverTileObjs;

  void SetTile(const TilePaintInformation& paint);

  static void RtReflect(rt::TypeBuilder<TileSetInformation>& b);
};
