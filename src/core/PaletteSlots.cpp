/*
 * Resolves which gradation a slot shows and writes it into a sheet's palette. Current reads the
 * saved id through Id and falls back to Default when that id gives no palette; Paint applies a
 * gradation the caller has chosen.
 */
#include "core/PaletteSlots.h"

#include "core/CostumeInformation.h"

namespace palette_slots {

const ColorGradation* Default(const std::vector<ColorGradation>& defaults, int slot) {
  if (slot < 0 || slot >= static_cast<int>(defaults.size())) return nullptr;
  // Points into the caller's vector, so the result is valid only until that vector is resized or
  // destroyed.
  return &defaults[static_cast<size_t>(slot)];
}

const ColorGradation* Current(const std::vector<ColorGradation>& defaults, std::vector<StringSaver>& savers,
                              int slot, const std::string& owner) {
  // A slot exists only if it has a default; a saved id alone does not create one.
  if (!Default(defaults, slot)) return nullptr;
  if (const ColorGradation* chosen = CostumeInformation::PaletteGradation(Id(savers, slot), owner)) return chosen;
  return Default(defaults, slot);
}

void Paint(ColoringInfo& info, rt::Texture* sheet, int slot, const ColorGradation& gradation) {
  if (!sheet) return;
  // Slot 2 starts at index 8, so its four colours go to 8, 9, 10 and 11. A fifth colour would land
  // in slot 3.
  for (size_t i = 0; i < gradation.colors.size(); ++i)
    info.SwitchPalette2(sheet, 4 * slot + static_cast<int>(i), gradation.colors[i]);
}

std::string Id(std::vector<StringSaver>& savers, int slot) {
  if (slot < 0 || slot >= static_cast<int>(savers.size())) return {};
  return savers[static_cast<size_t>(slot)].GetValue();
}

void SetId(std::vector<StringSaver>& savers, int slot, const std::string& goodsId) {
  if (slot < 0 || slot >= static_cast<int>(savers.size())) return;
  savers[static_cast<size_t>(slot)].SetValue(goodsId);
}

}  // namespace palette_slots
