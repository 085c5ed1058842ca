#pragma once
// A floor or wall paint of the personal room: which tile (or pair of tiles in a
// pattern) each cell takes, and its colour slots (palette index 4n + i of the
// paint's sheet) with their saved palette choices.
#include <string>
#include <vector>

#include "core/ColorGradation.h"
#include "core/ColoringInfo.h"
#include "core/StringSaver.h"
#include "engine/core/math.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/tilemap.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class GoodsInformation;

class TilePaintInformation : public rt::Component {
  RT_COMPONENT(TilePaintInformation)
 public:
  enum class TileType { oneTile = 0, horizonPatternTile = 1, verticalPatternTile = 2, fullPatternTile = 3 };

  rt::Ref<GoodsInformation> myGoodsInformation;  // the same object's when unset
  TileType myTileType = TileType::oneTile;
  rt::TilePtr myTileBase;
  rt::TilePtr myTileBase2;
  bool useUpcover = false;
  int upcoverIndex = 0;
  std::vector<ColorGradation> defaultColorGradations{ColorGradation{}};
  ColoringInfo coloringInfo;
  rt::SpritePtr coloringSprite;  // its sheet is the one recoloured
  const ColorGradation* lastCG = nullptr;  // run time
  std::vector<StringSaver> paletteIdSavers;

  // The tile of a cell; parity from the lowest bit, so -1 is odd.
  rt::TilePtr GetMyTile(rt::Vec2i cell) const;
  // Gives the paint a sheet of its own (a copy of the shared one, with its
  // tiles and icons pointing at it), so its colours never show on another
  // paint's tiles or icons. Once per paint; LoadColor calls it.
  void OwnSheet();
  void LoadColor();
  void ColoringDefault(int slot);
  void ColoringPalette(int slot, const ColorGradation& gradation);
  std::string GetPaletteId(int slot);
  void SetPaletteId(int slot, const std::string& goodsId);
  void SetPaletteIdsNotInit();

  GoodsInformation* Goods() const;

 private:
  bool ownSheet_ = false;
};

RT_ENUM_NAMES(TilePaintInformation::TileType, "oneTile", "horizonPatternTile", "verticalPatternTile",
              "fullPatternTile")
