#pragma once
// The switch that opens and closes the colour window.
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
}

class ColorSetWindow;

class PaletteModeButton : public rt::Component {
  RT_COMPONENT(PaletteModeButton)
 public:
  rt::Ref<rt::Image> myImg;
  rt::SpritePtr upSprite;
  rt::SpritePtr downSprite;
  rt::Ref<rt::GameObject> innerIcons;
  rt::Vec2 pressOffset{0, -2};
  rt::Ref<rt::GameObject> newBadgeObj;
  rt::Ref<ColorSetWindow> colorSetWindow;
  bool isUp = true;  // run time

  void SetUp(bool b);
  void ClickThis();
};
