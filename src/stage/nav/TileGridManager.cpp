/*
 * Converts through the tilemap when one is set, and by plain division otherwise.
 */
#include "stage/nav/TileGridManager.h"

#include <cmath>

#include "engine/render/tilemap.h"

RT_REGISTER(TileGridManager) { RT_FIELD(myGird); }

Vec3i TileGridManager::WorldPositionToTilePosition(rt::Vec3 p) const {
  if (const rt::Tilemap* grid = myGird.Get()) {
    rt::Vec2i c = grid->WorldToCell(p);
    return {c.x, c.y, 0};
  }
  // Floor keeps negative points right: x -1 gives cell -1, where truncation would give 0.
  return {static_cast<int>(std::floor(p.x / 18.0f)), static_cast<int>(std::floor(p.y / 18.0f)), 0};
}
