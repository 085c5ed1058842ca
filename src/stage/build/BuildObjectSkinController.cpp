#include "stage/build/BuildObjectSkinController.h"

#include "core/CostumeInformation.h"
#include "core/GoodsInformation.h"
#include "engine/render/sprite_renderer.h"
#include "stage/build/BuildObject.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(BuildObjectSkinController) {
  b.Field("buildObject", &BuildObjectSkinController::buildObject)
      .Field("myGoodsInformation", &BuildObjectSkinController::myGoodsInformation)
      .Field("defaultColorGradations", &BuildObjectSkinController::defaultColorGradations)
      .Field("coloringInfo", &BuildObjectSkinController::coloringInfo)
      .Field("targetRen", &BuildObjectSkinController::targetRen)
      .Field("colorChangeEvent", &BuildObjectSkinController::colorChangeEvent)
      .Field("paletteIdSavers", &BuildObjectSkinController::paletteIdSavers);
}

void BuildObjectSkinController::LoadColor() {
  std::string owner = myGoodsInformation ? myGoodsInformation->myGoodsId : gameObject()->Name();
  for (int n = 0; n < static_cast<int>(defaultColorGradations.size()); ++n) {
    const ColorGradation* chosen = CostumeInformation::PaletteGradation(GetPaletteId(n), owner);
    if (chosen)
      ColoringPalette(n, *chosen);
    else
      ColoringDefault(n);
  }
}

void BuildObjectSkinController::ColoringDefault(int n) {
  if (n < 0 || n >= static_cast<int>(defaultColorGradations.size())) return;
  ColoringPalette(n, defaultColorGradations[static_cast<size_t>(n)]);
}

void BuildObjectSkinController::ColoringPalette(int n, const ColorGradation& gradation) {
  lastCG = &gradation;
  rt::SpriteRenderer* ren = targetRen.Get();
  rt::Texture* sheet = ren && ren->sprite ? ren->sprite->texture.get() : nullptr;
  if (sheet)
    for (size_t i = 0; i < gradation.colors.size(); ++i)
      coloringInfo.SwitchPalette2(sheet, n * 4 + static_cast<int>(i), gradation.colors[i]);
  colorChangeEvent.Invoke();
}

std::string BuildObjectSkinController::GetPaletteId(int n) {
  if (n < 0 || n >= static_cast<int>(paletteIdSavers.size())) return {};
  return paletteIdSavers[static_cast<size_t>(n)].GetValue();
}

void BuildObjectSkinController::SetPaletteId(int n, const std::string& goodsId) {
  if (n < 0 || n >= static_cast<int>(paletteIdSavers.size())) return;
  paletteIdSavers[static_cast<size_t>(n)].SetValue(goodsId);
}

void BuildObjectSkinController::SetPaletteIdsNotInit() {
  for (StringSaver& s : paletteIdSavers) s.SetNotInit();
}
