#pragma once
// An icon that shows the sprite the hero wears for one goods type.
#include "core/GoodsInformation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
}

class ImageChanger : public rt::Component {
  RT_COMPONENT(ImageChanger)
 public:
  rt::Ref<rt::Image> myImg;
  GoodsInformation::GoodsType goodsPartType = GoodsInformation::GoodsType::dress;
  int myIndex = 0;

  void Caching();
  void SetImage();
};
