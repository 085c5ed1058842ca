/*
 * Counts owned against listed goods and shows the result as two numbers and a gauge. The panel's
 * Init reaches each line, whose Renewal takes either the star totals or GoodsCounts and sizes the
 * gauge from them. The figures stand until Renewal runs again.
 */
#include "custom/CollectionPanel.h"

#include <algorithm>
#include <string>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

RT_REGISTER(CollectionLine) {
  RT_FIELD(isStarLine);
  RT_FIELD(myGoodsType);
  RT_FIELD(haveCountText);
  RT_FIELD(totalCountText);
  RT_FIELD(gageTrf);
}

RT_REGISTER(CollectionPanel) { RT_FIELD(collectionLines); }

void CollectionPanel::Init() {
  for (auto& line : collectionLines)
    if (line) line->Init();
}

CollectionLine::Counts CollectionLine::GoodsCounts(GoodsInformation::GoodsType type) {
  Counts c;
  DataDictionary* dd = DataDictionary::Instance();
  auto* info = dd ? dd->GetGoodsTypeInformation(type) : nullptr;
  if (!info) return c;
  GoodsInformation* def = info->defaultGoodsInformation.Get();
  for (auto& ref : info->sortingList) {
    GoodsInformation* g = ref.Get();
    if (!g || g == def) continue;
    ++c.total;
    if (g->CheckHaveThis()) ++c.have;
  }
  return c;
}

float CollectionLine::GageWidth(int have, int total, float fullWidth) {
  // Guards the division below. Otherwise 7 of 20 on a width of 58 gives 20.3, and a have above
  // total stops at the full width.
  if (total <= 0) return 0;
  return fullWidth * static_cast<float>(std::clamp(have, 0, total)) / static_cast<float>(total);
}

void CollectionLine::Renewal() {
  // Stays at 0 of 0 when the data is missing, which draws an empty gauge.
  Counts c;
  if (isStarLine) {
    if (DataManager* dm = DataManager::Instance()) {
      c.have = dm->GetHaveStarsCount();
      c.total = dm->GetTotalStarsCount();
    }
  } else {
    c = GoodsCounts(myGoodsType);
  }
  if (haveCountText) haveCountText->text = std::to_string(c.have);
  if (totalCountText) totalCountText->text = std::to_string(c.total);
  if (gageTrf) gageTrf->sizeDelta = {GageWidth(c.have, c.total, gageFullSize.x), gageFullSize.y};
}
