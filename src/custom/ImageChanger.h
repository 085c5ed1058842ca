#pragma once
// An icon of the title's dress button that mirrors one sprite of the hero's
// current looks (a costume part), anchored as the part is on the hero.
#include "core/GoodsInformation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
class RectTransform;
}  // namespace rt
class SpriteChanger;

class ImageChanger : public rt::Component {
  RT_COMPONENT(ImageChanger)
 public:
  rt::Ref<rt::Image> myImg;
  rt::Ref<rt::RectTransform> myRtrf;
  GoodsInformation::GoodsType goodsPartType = GoodsInformation::GoodsType::dress;
  int myIndex = 0;

  // The index of the part's sprite changer named like the icon (the last such).
  void Caching();
  void SetImage();

  static SpriteChanger* PartChanger(GoodsInformation::GoodsType type, int index);
};
