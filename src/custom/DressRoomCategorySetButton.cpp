#include "custom/DressRoomCategorySetButton.h"

RT_REGISTER(DressRoomCategorySetButton) {
  b.Field("myGoodsType", &DressRoomCategorySetButton::myGoodsType)
      .Field("paletteIndex", &DressRoomCategorySetButton::paletteIndex);
}
