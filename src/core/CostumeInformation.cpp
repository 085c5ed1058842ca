/*
 * Paints a costume's sheet with the colours of its skin, cheeks and cloth slots. LoadColor takes
 * skin and cheek from the equipped skin, then resolves each cloth slot from its saved palette id
 * or its default; SetDefaultColor skips the saved ids. Both end in ColoringRange, which turns a
 * gradation into consecutive palette indexes and writes them through coloringInfo into the texture
 * itself.
 */
#include "core/CostumeInformation.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GoodsInformation.h"
#include "engine/core/log.h"

RT_REGISTER(CostumeInformation) {
  RT_FIELD(myGoodsInformation);
  RT_FIELD(mySpriteCollector);
  RT_FIELD(defaultColorGradations);
  RT_FIELD(coloringInfo);
  RT_FIELD(underHatCollector);
  RT_FIELD(isCloakOn);
  RT_FIELD(cloakCollector);
  RT_FIELD(paletteIdSavers);
}

GoodsInformation* CostumeInformation::Goods() const {
  if (myGoodsInformation) return myGoodsInformation.Get();
  return gameObject()->GetComponent<GoodsInformation>();
}

rt::Texture* CostumeInformation::Sheet() const {
  if (mySpriteCollector.sprites.empty() || !mySpriteCollector.sprites[0]) return nullptr;
  return mySpriteCollector.sprites[0]->texture.get();
}

const ColorGradation* CostumeInformation::PaletteGradation(const std::string& paletteId, const std::string& owner) {
  if (paletteId.empty()) return nullptr;
  DataDictionary* dd = DataDictionary::Instance();
  // Without a dictionary this is only a placeholder iterator; the test below checks dd first, so
  // it is never compared or read.
  auto it = dd ? dd->goodsIdToGoodsInformation.find(paletteId) : decltype(dd->goodsIdToGoodsInformation.end()){};
  if (!dd || it == dd->goodsIdToGoodsInformation.end() || !it->second) {
    // A removed palette or damaged save: show the defaults rather than fail.
    rt::LogWarning("{}: saved palette '{}' names no goods item; using the default colours", owner, paletteId);
    return nullptr;
  }
  return &it->second->colorGradation;
}

// Colour i goes to index firstIndex + i, so cloth slot 1 starts at 12 and four colours fill 12 to
// 15. A gradation with more than four colours would run into the next part's indexes; a shorter
// one leaves the remaining pixels as they are.
void CostumeInformation::ColoringRange(int firstIndex, const ColorGradation& gradation) {
  rt::Texture* sheet = Sheet();
  if (!sheet) return;
  for (size_t i = 0; i < gradation.colors.size(); ++i)
    coloringInfo.SwitchPalette2(sheet, firstIndex + static_cast<int>(i), gradation.colors[i]);
}

void CostumeInformation::ColoringSkinPart(const ColorGradation& g) { ColoringRange(0, g); }
void CostumeInformation::ColoringCheekPart(const ColorGradation& g) { ColoringRange(4, g); }
// The slot must not be negative: -1 would start at index 4, inside the cheek range.
void CostumeInformation::ColoringClothPart(int slot, const ColorGradation& g) { ColoringRange(8 + 4 * slot, g); }

void CostumeInformation::ColoringSkinAndCheek() {
  DataManager* dm = DataManager::Instance();
  GoodsInformation* skin = dm ? dm->skinGoodsEquipInformation.GetGoodsInformation() : nullptr;
  // With no equipped skin, the sheet keeps the skin and cheek pixels it has.
  if (!skin) return;
  ColoringSkinPart(skin->colorGradation);
  ColoringCheekPart(skin->cheekColorGradation);
}

void CostumeInformation::LoadColor() {
  ColoringSkinAndCheek();
  GoodsInformation* g = Goods();
  std::string owner = g ? g->myGoodsId : gameObject()->Name();
  // The default list sets how many slots are painted. A slot without a saver gets an empty id from
  // GetPaletteId and so takes its default.
  for (int n = 0; n < static_cast<int>(defaultColorGradations.size()); ++n) {
    const ColorGradation* chosen = PaletteGradation(GetPaletteId(n), owner);
    ColoringClothPart(n, chosen ? *chosen : defaultColorGradations[static_cast<size_t>(n)]);
  }
}

void CostumeInformation::SetDefaultColor() {
  ColoringSkinAndCheek();
  for (int n = 0; n < static_cast<int>(defaultColorGradations.size()); ++n)
    ColoringClothPart(n, defaultColorGradations[static_cast<size_t>(n)]);
}

std::string CostumeInformation::GetPaletteId(int slot) {
  GoodsInformation* g = Goods();
  if (!g) return {};
  // The saved choice is read from the record the goods item points to, which can be another
  // component than this one; this object's savers serve when the item names none.
  CostumeInformation* record = g->myCostumeInformation ? g->myCostumeInformation.Get() : this;
  if (slot < 0 || slot >= static_cast<int>(record->paletteIdSavers.size())) return {};
  return record->paletteIdSavers[static_cast<size_t>(slot)].GetValue();
}

void CostumeInformation::SetPaletteId(int slot, const std::string& goodsId) {
  if (!Goods()) return;
  // The slot must already have a saver: an index outside the list is dropped silently, and the
  // list is not grown.
  if (slot < 0 || slot >= static_cast<int>(paletteIdSavers.size())) return;
  paletteIdSavers[static_cast<size_t>(slot)].SetValue(goodsId);
}

void CostumeInformation::SetPaletteIdsNotInit() {
  for (StringSaver& s : paletteIdSavers) s.SetNotInit();
}
