/*
 * Lights one small dot per palette slot of a goods item. Show first hides the whole row, then On
 * resolves each slot's palette id through Find and colours its dot. A slot whose id finds no goods
 * simply stays hidden.
 */
#include "custom/PaletteDots.h"

#include "core/DataDictionary.h"
#include "core/GoodsInformation.h"
#include "engine/ui/image.h"

namespace palette_dots {

GoodsInformation* Find(const std::string& id) {
  if (id.empty()) return nullptr;
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return nullptr;
  auto it = dd->goodsIdToGoodsInformation.find(id);
  return it == dd->goodsIdToGoodsInformation.end() ? nullptr : it->second.Get();
}

void On(const std::vector<rt::Ref<rt::Image>>& dots, int i, const std::string& paletteId) {
  // An item may have more part icons than the row has dots; the surplus slots are dropped here.
  if (i < 0 || i >= static_cast<int>(dots.size())) return;
  rt::Image* dot = dots[static_cast<size_t>(i)].Get();
  GoodsInformation* palette = Find(paletteId);
  if (!dot || !palette) return;
  dot->SetSprite(palette->overColorIcon);
  // Takes the second gradation colour; with a single colour the modulo gives 1 % 1 = 0, so that
  // one is used.
  if (!palette->colorGradation.colors.empty()) dot->color = palette->colorGradation.colors[1 % palette->colorGradation.colors.size()];
  dot->gameObject()->SetActive(true);
}

void Off(const std::vector<rt::Ref<rt::Image>>& dots) {
  for (auto& d : dots)
    if (d) d->gameObject()->SetActive(false);
}

void Show(const std::vector<rt::Ref<rt::Image>>& dots, GoodsInformation* g) {
  Off(dots);
  if (!g || !g->CheckThisRealColoringObject()) return;
  if (g->IsHavePartIcons()) {
    for (int i = 0; i < static_cast<int>(g->myPartIcons.size()); ++i) On(dots, i, g->GetPaletteId(i));
  } else {
    On(dots, 0, g->GetPaletteId(0));
  }
}

}  // namespace palette_dots
