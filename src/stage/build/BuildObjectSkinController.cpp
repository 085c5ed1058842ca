/*
 * Applies a colour gradation to each slot of a furniture picture, either the current choice or the
 * default, and announces each change through colorChangeEvent. Both ways end in ColoringPalette,
 * while the slot lookups and the painting are left to palette_slots.
 */
#include "stage/build/BuildObjectSkinController.h"

#include "core/GoodsInformation.h"
#include "core/PaletteSlots.h"
#include "engine/render/sprite_renderer.h"
#include "stage/build/BuildObject.h"

RT_REGISTER(BuildObjectSkinController) {
  RT_FIELD(buildObject);
  RT_FIELD(myGoodsInformation);
  RT_FIELD(defaultColorGradations);
  RT_FIELD(coloringInfo);
  RT_FIELD(targetRen);
  RT_FIELD(colorChangeEvent);
  RT_FIELD(paletteIdSavers);
}

void BuildObjectSkinController::LoadColor() {
  std::string owner = myGoodsInformation ? myGoodsInformation->myGoodsId : gameObject()->Name();
  for (int n = 0; n < static_cast<int>(defaultColorGradations.size()); ++n)
    ColoringPalette(n, *palette_slots::Current(defaultColorGradations, paletteIdSavers, n, owner));
}

// A slot without a default is left as it is, and no event fires.
void BuildObjectSkinController::ColoringDefault(int n) {
  if (const ColorGradation* d = palette_slots::Default(defaultColorGradations, n)) ColoringPalette(n, *d);
}

void BuildObjectSkinController::ColoringPalette(int n, const ColorGradation& gradation) {
  // Only the address is kept, so the gradation passed in must live for as long as lastCG is used.
  lastCG = &gradation;
  rt::SpriteRenderer* ren = targetRen.Get();
  // Without a renderer or picture a null texture is passed on, and the event still fires.
  palette_slots::Paint(coloringInfo, ren && ren->sprite ? ren->sprite->texture.get() : nullptr, n, gradation);
  colorChangeEvent.Invoke();
}

std::string BuildObjectSkinController::GetPaletteId(int n) { return palette_slots::Id(paletteIdSavers, n); }

void BuildObjectSkinController::SetPaletteId(int n, const std::string& goodsId) {
  palette_slots::SetId(paletteIdSavers, n, goodsId);
}

void BuildObjectSkinController::SetPaletteIdsNotInit() {
  for (StringSaver& s : paletteIdSavers) s.SetNotInit();
}
