/*
 * Turns world positions into tilemap cells and writes or clears the tiles there. Floor tiles touch
 * one cell and carpets a block of four; a missing tilemap makes the call do nothing. Placing and
 * removing must use the same position, as no record of drawn tiles is kept here.
 */
#include "custom/MyRoomTileDrawer.h"

#include "core/GameManager.h"
#include "engine/scene/world.h"
#include "title/TitleController.h"

RT_REGISTER(MyRoomTileDrawer) {
  RT_FIELD(titleController);
  RT_FIELD(groundBuildTile);
  RT_FIELD(carpetTile);
}

MyRoomTileDrawer* MyRoomTileDrawer::Current() {
  GameManager* gm = GameManager::Instance();
  // The title's own reference comes first; the scene search serves when it is not set.
  if (TitleController* tc = gm ? gm->titleController.Get() : nullptr)
    if (tc->myRoomTileDrawer) return tc->myRoomTileDrawer.Get();
  return rt::World::Get().FindFirstOfType<MyRoomTileDrawer>(true);
}

namespace {
// For a carpet at cell (5, 3) this gives (5, 3), (4, 3), (5, 2) and (4, 2).
constexpr rt::Vec2i kMyRoomCarpetBlock[4] = {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}};
}

void MyRoomTileDrawer::DrawTile(rt::Vec3 worldPosition, const rt::TilePtr& tile) {
  if (rt::Tilemap* map = groundBuildTile.Get()) map->SetTile(map->WorldToCell(worldPosition), tile);
}

void MyRoomTileDrawer::RemoveTile(rt::Vec3 worldPosition) {
  if (rt::Tilemap* map = groundBuildTile.Get()) map->SetTile(map->WorldToCell(worldPosition), nullptr);
}

void MyRoomTileDrawer::DrawTileCarpet(rt::Vec3 worldPosition, const rt::TilePtr& tile) {
  rt::Tilemap* map = carpetTile.Get();
  if (!map) return;
  rt::Vec2i cell = map->WorldToCell(worldPosition);
  for (rt::Vec2i d : kMyRoomCarpetBlock) map->SetTile({cell.x + d.x, cell.y + d.y}, tile);
  // Refreshed once, after all four cells are set, so the edge shapes are chosen from the finished
  // block.
  map->RefreshAllTiles();
}

// Refreshed as placing refreshes: the neighbours of a lifted carpet lose the
// edge shapes they took from it.
void MyRoomTileDrawer::RemoveTileCarpet(rt::Vec3 worldPosition) {
  rt::Tilemap* map = carpetTile.Get();
  if (!map) return;
  rt::Vec2i cell = map->WorldToCell(worldPosition);
  for (rt::Vec2i d : kMyRoomCarpetBlock) map->SetTile({cell.x + d.x, cell.y + d.y}, nullptr);
  map->RefreshAllTiles();
}
