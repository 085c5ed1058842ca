#pragma once
// The palette slots of a recolourable thing (a floor paint, a piece of
// furniture): slot n paints palette indexes 4n..4n+3 of its sheet, with the
// saved palette's gradation when one is saved and known, else the slot's default.
#include <string>
#include <vector>

#include "core/ColorGradation.h"
#include "core/ColoringInfo.h"
#include "core/StringSaver.h"

namespace palette_slots {
// The gradation slot `slot` shows now; null only when the slot does not exist.
const ColorGradation* Current(const std::vector<ColorGradation>& defaults, std::vector<StringSaver>& savers,
                              int slot, const std::string& owner);
const ColorGradation* Default(const std::vector<ColorGradation>& defaults, int slot);
void Paint(ColoringInfo& info, rt::Texture* sheet, int slot, const ColorGradation& gradation);
std::string Id(std::vector<StringSaver>& savers, int slot);
void SetId(std::vector<StringSaver>& savers, int slot, const std::string& goodsId);
}  // namespace palette_slots
