#include "custom/MyRoomCategoryButton.h"

#include "core/DataDictionary.h"
#include "engine/ui/image.h"

RT_REGISTER(MyRoomCategoryButton) {
  RT_FIELD(myGoodsType);
  RT_FIELD(iconImg);
}

void MyRoomCategoryButton::SetIconInit() {
  using T = GoodsInformation::GoodsType;
  if (myGoodsType == T::groundTile || myGoodsType == T::wallTile) return;  // shows the equipped paint
  DataDictionary* dd = DataDictionary::Instance();
  auto* info = dd ? dd->GetGoodsTypeInformation(myGoodsType) : nullptr;
  if (!info) return;
  for (auto& g : info->sortingList)
    if (g && g->CheckHaveThis()) {
      selectedGoodsId = g->myGoodsId;
      return;
    }
}

void MyRoomCategoryButton::Renewal() {
  if (iconImg) iconImg->color.a = isSelected ? 1.0f : 0.6f;
}
