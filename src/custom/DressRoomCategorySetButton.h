#pragma once
// One tab of the dress room: shows the worn item of its type with its palette dots.
#include <string>
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class Image;
class RectTransform;
}  // namespace rt
class DressRoomUI;

class DressRoomCategorySetButton : public rt::Component, public rt::IPointerClickHandler {
  RT_COMPONENT(DressRoomCategorySetButton)
 public:
  rt::Ref<DressRoomUI> dressRoomUI;
  GoodsInformation::GoodsType myGoodsType = GoodsInformation::GoodsType::dress;
  int targetPaletteIndex = 0;
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<rt::Image> myImg;
  rt::SpritePtr targetedImg;
  rt::SpritePtr noneTargetedImg;
  rt::Ref<rt::RectTransform> myIconTrf;
  rt::Ref<rt::Image> myIconImg;
  rt::Ref<rt::GameObject> newIconObj;
  std::vector<rt::Ref<rt::Image>> paletteIconImgs;

  void ClickThis();
  void OnPointerClick(rt::PointerEventData& e) override;
  void Renewal();
  void SetActive(bool b);
  bool IsActive() const { return isActive; }
  GoodsInformation* GetEquipGoodsInformation() const;
  void PaletteIconOn(int i, const std::string& paletteId);
  void PaletteIconOff();

 private:
  rt::Vec2 originValue{0, 1};
  rt::Vec2 downValue{0, -2};
  bool isActive = false;
};
