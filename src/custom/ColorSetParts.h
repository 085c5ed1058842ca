/*
 * Declares the parts as thin views over ColorSetWindow: each holds a reference to the window,
 * takes the item and slot from there and sends its clicks back. The slot tab answers as soon as
 * the pointer goes down, the palette button and the default cell on a click.
 */
#pragma once
// The colour window's pieces: a slot tab, a pooled palette button, the
// default-colours cell and the panels' palette (window) button.
#include <string>

#include "core/PoolingObjectUIBase.h"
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
class GoodsInformation;

class ColorSetCategoryButton : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(ColorSetCategoryButton)
 public:
  rt::Ref<ColorSetWindow> colorSetWindow;
  // Slot this tab stands for, counted from 0; it becomes the window's slot index and also picks
  // the part icon.
  int targetPaletteIndex = 0;
  rt::Ref<rt::RectTransform> myRtrf;
  rt::Ref<rt::Image> myImg;
  rt::SpritePtr targetedSprite;
  rt::SpritePtr noneTargetedSprite;
  rt::Ref<rt::RectTransform> myIconRtrf;
  rt::Ref<rt::Image> myIconImg;
  rt::Ref<rt::Image> paletteIcon;
  bool isActive = false;  // run time

  void Renewal();
  void SetActive(bool b);
  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;

 private:
  // Resting place of the icon and the shift added while active: y is 1 at rest and 1 - 2 = -1 when
  // active.
  rt::Vec2 originValue{0, 1};
  rt::Vec2 downValue{0, -2};
};

class ColorGoodsButton : public PoolingObjectUIBase, public rt::IPointerClickHandler {
  RT_COMPONENT(ColorGoodsButton)
 public:
  rt::Ref<ColorSetWindow> colorSetWindow;
  rt::Ref<rt::RectTransform> myRtrf;
  rt::Ref<rt::Image> myIconImg;
  rt::Ref<rt::GameObject> newIconObj;
  // Counts from 0 over the owned palettes. The default cell takes grid cell 0, so button 0 stands
  // in cell 1.
  int myIndex = 0;         // run time
  std::string myGoodsId;   // run time: the palette goods id

  void Renewal();
  rt::Vec2 GetMyPosition() const;
  GoodsInformation* GetMyGoodsInformation() const;
  bool CheckThisTarget() const;
  void ClickThis();
  void OnPointerClick(rt::PointerEventData& e) override;
};

class SetDefaultPaletteSlot2 : public rt::Component, public rt::IPointerClickHandler {
  RT_COMPONENT(SetDefaultPaletteSlot2)
 public:
  rt::Ref<ColorSetWindow> colorSetWindow;
  rt::Ref<rt::RectTransform> myTrf;
  // What SetActive switches; when unset, the component's own object is switched.
  rt::Ref<rt::GameObject> myObj;

  void SetActive(bool b);
  void ClickThis();
  void OnPointerClick(rt::PointerEventData& e) override;
};
