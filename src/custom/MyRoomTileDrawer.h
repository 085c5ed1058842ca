#pragma once
// Paints the cells of tile-type furniture in the personal room: one-cell floor
// tiles, and carpets whose neighbour-rule tiles join up with their neighbours.
#include "engine/core/math.h"
#include "engine/render/tilemap.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class TitleController;

class MyRoomTileDrawer : public rt::Component {
  RT_COMPONENT(MyRoomTileDrawer)
 public:
  rt::Ref<TitleController> titleController;
  rt::Ref<rt::Tilemap> groundBuildTile;
  rt::Ref<rt::Tilemap> carpetTile;

  void DrawTile(rt::Vec3 worldPosition, const rt::TilePtr& tile);
  void RemoveTile(rt::Vec3 worldPosition);
  // A carpet covers its cell and the cells to the left, below and below-left.
  void DrawTileCarpet(rt::Vec3 worldPosition, const rt::TilePtr& tile);
  void RemoveTileCarpet(rt::Vec3 worldPosition);

  // The title scene's drawer, or null.
  static MyRoomTileDrawer* Current();
};
