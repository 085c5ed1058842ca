#include "custom/DressRoomCategorySetButton.h"

RT_REGISTER(DressRoomCategorySetButton) {
  RT_FIELD(myGoodsType);
  RT_FIELD(paletteIndex);
}
