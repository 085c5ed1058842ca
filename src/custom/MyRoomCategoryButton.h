#pragma once
// One goods category button of the personal-room editor.
#include <string>

#include "core/GoodsInformation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
}

class MyRoomCategoryButton : public rt::Component {
  RT_COMPONENT(MyRoomCategoryButton)
 public:
  GoodsInformation::GoodsType myGoodsType = GoodsInformation::GoodsType::groundObject;
  std::string selectedGoodsId;  // run time; empty: none selected yet
  rt::Ref<rt::Image> iconImg;
  int myIndex = 0;  // run time
  bool isSelected = false;  // run time

  void SetIconInit();
  void Renewal();
};
