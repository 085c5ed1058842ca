#pragma once
// The palette colouring of a furniture piece: colour slot n is palette index
// 4n .. 4n + 3 of its picture's sheet, with a saved palette choice per slot.
#include <string>
#include <vector>

#include "core/ColorGradation.h"
#include "core/ColoringInfo.h"
#include "core/StringSaver.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}
class BuildObject;
class GoodsInformation;

class BuildObjectSkinController : public rt::Component {
  RT_COMPONENT(BuildObjectSkinController)
 public:
  rt::Ref<BuildObject> buildObject;
  rt::Ref<GoodsInformation> myGoodsInformation;
  std::vector<ColorGradation> defaultColorGradations{ColorGradation{}};
  ColoringInfo coloringInfo;
  rt::Ref<rt::SpriteRenderer> targetRen;
  rt::SceneAction colorChangeEvent;
  const ColorGradation* lastCG = nullptr;
  std::vector<StringSaver> paletteIdSavers;

  void LoadColor();
  void ColoringDefault(int n);
  void ColoringPalette(int n, const ColorGradation& gradation);
  std::string GetPaletteId(int n);
  void SetPaletteId(int n, const std::string& goodsId);
  void SetPaletteIdsNotInit();
};
