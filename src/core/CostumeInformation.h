#pragma once
// The colouring record of a costume goods item (and of skins and faces): its
// sprite list, the default colours of its cloth slots, which pixels take which
// palette index, and the saved palette choice of every cloth slot.
//
// Palette indexes: skin 0-3, cheek 4-7, cloth slot n 8 + 4n .. 11 + 4n.
#include <string>
#include <vector>

#include "core/ColorGradation.h"
#include "core/ColoringInfo.h"
#include "core/SpriteChanger.h"
#include "core/StringSaver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class GoodsInformation;

class CostumeInformation : public rt::Component {
  RT_COMPONENT(CostumeInformation)
 public:
  rt::Ref<GoodsInformation> myGoodsInformation;  // the owning goods item (the same object's when unset)
  SpriteCollector mySpriteCollector;            // its first sprite's sheet is recoloured
  // Hair only: the frames worn under a hat, without the locks on top of the
  // head that would poke out beside it (same sheet). Empty: the same frames.
  SpriteCollector underHatCollector;
  std::vector<ColorGradation> defaultColorGradations;  // one per cloth slot
  ColoringInfo coloringInfo;
  bool isCloakOn = false;
  SpriteCollector cloakCollector;
  std::vector<StringSaver> paletteIdSavers;  // one per cloth slot: palette goods id, "" = default

  void ColoringSkinPart(const ColorGradation& gradation);
  void ColoringCheekPart(const ColorGradation& gradation);
  void ColoringClothPart(int slot, const ColorGradation& gradation);
  // Skin and cheek from the equipped skin, each cloth slot from its saved palette or its default.
  void LoadColor();
  // Skin and cheek as LoadColor, every cloth slot its default; the saved choices stay.
  void SetDefaultColor();
  std::string GetPaletteId(int slot);
  void SetPaletteId(int slot, const std::string& goodsId);
  void SetPaletteIdsNotInit();

  GoodsInformation* Goods() const;
  rt::Texture* Sheet() const;
  // The gradation a saved palette id stands for: the palette's, or null for ""
  // and for an id that names no goods item (logged; the caller uses the default).
  static const ColorGradation* PaletteGradation(const std::string& paletteId, const std::string& owner);

 private:
  void ColoringRange(int firstIndex, const ColorGradation& gradation);
  void ColoringSkinAndCheek();
};
