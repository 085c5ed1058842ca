#include "core/TilePaintInformation.h"

#include "core/GoodsInformation.h"
#include "core/PaletteSlots.h"

RT_REGISTER(TilePaintInformation) {
  RT_FIELD(myGoodsInformation);
  RT_FIELD(myTileType);
  RT_FIELD(myTileBase);
  RT_FIELD(myTileBase2);
  RT_FIELD(useUpcover);
  RT_FIELD(upcoverIndex);
  RT_FIELD(defaultColorGradations);
  RT_FIELD(coloringInfo);
  RT_FIELD(coloringSprite);
  RT_FIELD(paletteIdSavers);
}

GoodsInformation* TilePaintInformation::Goods() const {
  if (myGoodsInformation) return myGoodsInformation.Get();
  return gameObject()->GetComponent<GoodsInformation>();
}

rt::TilePtr TilePaintInformation::GetMyTile(rt::Vec2i cell) const {
  bool xEven = (cell.x & 1) == 0;  // two's complement: -1 & 1 == 1, odd
  bool yEven = (cell.y & 1) == 0;
  switch (myTileType) {
    case TileType::oneTile: return myTileBase;
    case TileType::horizonPatternTile: return xEven ? myTileBase : myTileBase2;
    case TileType::verticalPatternTile: return yEven ? myTileBase : myTileBase2;
    case TileType::fullPatternTile: return xEven == yEven ? myTileBase : myTileBase2;
  }
  return nullptr;
}

void TilePaintInformation::LoadColor() {
  GoodsInformation* g = Goods();
  std::string owner = g ? g->myGoodsId : gameObject()->Name();
  for (int n = 0; n < static_cast<int>(defaultColorGradations.size()); ++n)
    ColoringPalette(n, *palette_slots::Current(defaultColorGradations, paletteIdSavers, n, owner));
}

void TilePaintInformation::ColoringDefault(int slot) {
  if (const ColorGradation* d = palette_slots::Default(defaultColorGradations, slot)) ColoringPalette(slot, *d);
}

void TilePaintInformation::ColoringPalette(int slot, const ColorGradation& gradation) {
  lastCG = &gradation;
  palette_slots::Paint(coloringInfo, coloringSprite ? coloringSprite->texture.get() : nullptr, slot, gradation);
}

std::string TilePaintInformation::GetPaletteId(int slot) { return palette_slots::Id(paletteIdSavers, slot); }

void TilePaintInformation::SetPaletteId(int slot, const std::string& goodsId) {
  palette_slots::SetId(paletteIdSavers, slot, goodsId);
}

void TilePaintInformation::SetPaletteIdsNotInit() {
  for (StringSaver& s : paletteIdSavers) s.SetNotInit();
}
