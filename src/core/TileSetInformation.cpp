/*
 * Fills a rectangle of a tilemap with a paint's tiles, then shows the cover the paint asks for.
 * The paint chooses by map cell, so a pattern follows the map's grid and not the rectangle's
 * corner.
 */
#include "core/TileSetInformation.h"

#include "core/TilePaintInformation.h"

void TileSetInformation::RtReflect(rt::TypeBuilder<TileSetInformation>& b) {
  RT_FIELD(tilemap);
  RT_FIELD(pivot);
  RT_FIELD(size);
  RT_FIELD(upCoverTileObjs);
}

void TileSetInformation::SetTile(const TilePaintInformation& paint) {
  if (rt::Tilemap* map = tilemap.Get())
    for (int r = 0; r < size.y; ++r)
      for (int c = 0; c < size.x; ++c) {
        rt::Vec2i cell{pivot.x + c, pivot.y + r};
        map->SetTile(cell, paint.GetMyTile(cell));
      }
  for (auto& cover : upCoverTileObjs)
    if (cover && cover->ActiveSelf()) cover->SetActive(false);
  // The covers are off by now; an index outside the list leaves them off.
  if (paint.useUpcover && paint.upcoverIndex >= 0 && paint.upcoverIndex < static_cast<int>(upCoverTileObjs.size()))
    if (rt::GameObject* cover = upCoverTileObjs[static_cast<size_t>(paint.upcoverIndex)].Get()) cover->SetActive(true);
}
