#pragma once
// The small palette dots that goods buttons and tabs show for recoloured
// items (dress room and personal room alike).
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace rt {
class Image;
}  // namespace rt
class GoodsInformation;

namespace palette_dots {
// The goods with this id, or null (quietly: an empty id means no palette).
GoodsInformation* Find(const std::string& id);
// Palette dots of an item: one per part icon, else dot 0 of slot 0; only for
// items that can be recoloured, each only for a slot with a palette saved.
void Show(const std::vector<rt::Ref<rt::Image>>& dots, GoodsInformation* goods);
void On(const std::vector<rt::Ref<rt::Image>>& dots, int i, const std::string& paletteId);
void Off(const std::vector<rt::Ref<rt::Image>>& dots);
}  // namespace palette_dots
