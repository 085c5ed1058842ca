#include "stage/CustomPartChangerCollection.h"

void CustomPartChangerCollection::RtReflect(rt::TypeBuilder<CustomPartChangerCollection>& b) { (void)b; }

void CustomPartChangerCollection::SetTargetGoods(GoodsInformation* /*goods*/) {}
void CustomPartChangerCollection::SetSpriteChangers(GoodsInformation* /*goods*/) {}
void CustomPartChangerCollection::RenewalPallet() {}
void CustomPartChangerCollection::SetVisualActive(bool /*b*/) {}
