#pragma once
// The switch that opens and closes the colour window, one in each panel; in
// dress mode the camera steps aside so the hero stays clear of the window.
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class Image;
class RectTransform;
}  // namespace rt

class ColorSetWindow;

class PaletteModeButton : public rt::Component,
                          public rt::IPointerDownHandler,
                          public rt::IPointerUpHandler,
                          public rt::IPointerClickHandler {
  RT_COMPONENT(PaletteModeButton)
 public:
  rt::Ref<ColorSetWindow> colorSetWindow;
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::Image> myImg;
  rt::SpritePtr upSprite;
  rt::SpritePtr downSprite;
  rt::Ref<rt::GameObject> newIconObj;
  rt::Ref<rt::RectTransform> innerIcons;
  rt::Vec2 originPosition{0, 1};
  rt::Vec2 downValue{0, -2};
  bool isUp = true;  // run time

  void SetNewIcon();
  void SetUp(bool b);
  void ClickThis();
  void SwapPaletteMode(bool open);
  void OnPointerDown(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;
  void OnPointerClick(rt::PointerEventData& e) override;
};
