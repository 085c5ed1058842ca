/*
 * Converts world positions into whole tile coordinates relative to the grid object.
 */
#include "stage/TileGridManager.h"

#include <cmath>

RT_REGISTER(TileGridManager) { b.Field("myGird", &TileGridManager::myGird).Field("cellSize", &TileGridManager::cellSize); }

Vec3i TileGridManager::WorldPositionToTilePosition(rt::Vec3 p) const {
  const rt::GameObject* grid = myGird.Get() ? myGird.Get() : gameObject();
  rt::Vec3 local = grid ? grid->transform.InverseTransformPoint(p) : p;
  // A zero or negative cellSize falls back to 18, which also rules out division by zero.
  float s = cellSize > 0 ? cellSize : 18.0f;
  // Floor keeps tiles even across the origin: with cells of 18, x = -1 gives tile -1, where a
  // plain cast would give 0. The z value is floored without scaling.
  return {static_cast<int>(std::floor(local.x / s)), static_cast<int>(std::floor(local.y / s)),
          static_cast<int>(std::floor(local.z))};
}
