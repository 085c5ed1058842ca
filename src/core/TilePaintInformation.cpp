#include "core/TilePaintInformation.h"

#include "core/CostumeInformation.h"
#include "core/GoodsInformation.h"

RT_REGISTER(TilePaintInformation) {
  b.Field("myGoodsInformation", &TilePaintInformation::myGoodsInformation)
      .Field("myTileType", &TilePaintInformation::myTileType)
      .Field("myTileBase", &TilePaintInformation::myTileBase)
      .Field("myTileBase2", &TilePaintInformation::myTileBase2)
      .Field("useUpcover", &TilePaintInformation::useUpcover)
      .Field("upcoverIndex", &TilePaintInformation::upcoverIndex)
      .Field("defaultColorGradations", &TilePaintInformation::defaultColorGradations)
      .Field("coloringInfo", &TilePaintInformation::coloringInfo)
      .Field("coloringSprite", &TilePaintInformation::coloringSprite)
      .Field("paletteIdSavers", &TilePaintInformation::paletteIdSavers);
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
  for (int n = 0; n < static_cast<int>(defaultColorGradations.size()); ++n) {
    const ColorGradation* chosen = CostumeInformation::PaletteGradation(GetPaletteId(n), owner);
    if (chosen)
      ColoringPalette(n, *chosen);
    else
      ColoringDefault(n);
  }
}

void TilePaintInformation::ColoringDefault(int slot) {
  if (slot < 0 || slot >= static_cast<int>(defaultColorGradations.size())) return;
  ColoringPalette(slot, defaultColorGradations[static_cast<size_t>(slot)]);
}

void TilePaintInformation::ColoringPalette(int slot, const ColorGradation& gradation) {
  lastCG = &gradation;
  rt::Texture* sheet = coloringSprite ? coloringSprite->texture.get() : nullptr;
  if (!sheet) return;
  for (size_t i = 0; i < gradation.colors.size(); ++i)
    coloringInfo.SwitchPalette2(sheet, 4 * slot + static_cast<int>(i), gradation.colors[i]);
}

std::string TilePaintInformation::GetPaletteId(int slot) {
  if (slot < 0 || slot >= static_cast<int>(paletteIdSavers.size())) return {};
  return paletteIdSavers[static_cast<size_t>(slot)].GetValue();
}

void TilePaintInformation::SetPaletteId(int slot, const std::string& goodsId) {
  if (slot < 0 || slot >= static_cast<int>(paletteIdSavers.size())) return;
  paletteIdSavers[static_cast<size_t>(slot)].SetValue(goodsId);
}

void TilePaintInformation::SetPaletteIdsNotInit() {
  for (StringSaver& s : paletteIdSavers) s.SetNotInit();
}
