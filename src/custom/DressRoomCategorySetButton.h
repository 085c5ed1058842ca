#pragma once
// One category button of the dress room.
#include "core/GoodsInformation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class DressRoomCategorySetButton : public rt::Component {
  RT_COMPONENT(DressRoomCategorySetButton)
 public:
  GoodsInformation::GoodsType myGoodsType = GoodsInformation::GoodsType::dress;
  int paletteIndex = 0;
  bool isActiveButton = false;  // run time
};
