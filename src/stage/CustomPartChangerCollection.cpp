#include "stage/CustomPartChangerCollection.h"

// The sprite changers that draw and recolour a part come with palette
// colouring; until then a part only remembers the goods it wears.
void CustomPartChangerCollection::RtReflect(rt::TypeBuilder<CustomPartChangerCollection>& b) {
  b.Field("goodsType", &CustomPartChangerCollection::goodsType)
      .Field("targetGoodsInfo", &CustomPartChangerCollection::targetGoodsInfo);
}

void CustomPartChangerCollection::SetTargetGoods(GoodsInformation* goods) {
  SetSpriteChangers(goods);
  RenewalPallet();
}

void CustomPartChangerCollection::SetSpriteChangers(GoodsInformation* goods) { targetGoodsInfo = goods; }

void CustomPartChangerCollection::RenewalPallet() {}

void CustomPartChangerCollection::SetVisualActive(bool) {}
