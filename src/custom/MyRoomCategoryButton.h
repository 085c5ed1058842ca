#pragma once
// One category tab of the personal-room editor: its icon shows the equipped
// paint or the chosen piece, with a dot per coloured slot.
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

class MyRoomUi;

class MyRoomCategoryButton : public rt::Component, public rt::IPointerClickHandler {
  RT_COMPONENT(MyRoomCategoryButton)
 public:
  rt::Ref<rt::RectTransform> myRtrf;
  rt::Ref<MyRoomUi> myRoomUi;
  int myIndex = 0;  // run time: its place in the editor's tab array
  GoodsInformation::GoodsType myGoodsType = GoodsInformation::GoodsType::groundObject;
  rt::Ref<rt::GameObject> newIcon;
  rt::Ref<rt::Image> myImg;
  rt::Ref<rt::Image> iconImg;
  std::vector<rt::Ref<rt::Image>> paletteIconImgs;
  rt::Ref<rt::RectTransform> iconTrf;
  rt::SpritePtr upSprite;
  rt::SpritePtr downSprite;
  std::string selectedGoodsId;  // run time; furniture tabs only, empty: none

  void Awake() override;
  void Renewal();
  void SetIcon(GoodsInformation* goods);
  void SetIconInit();
  void SetUp();
  void SetDown();
  void PaletteIconOn(int i, const std::string& paletteId);
  void PaletteIconOff();
  void OnPointerClick(rt::PointerEventData& e) override;

  bool IsPaintTab() const;
  bool IsSelected() const;
  rt::RectTransform* Rect() const;
  GoodsInformation* FirstOwnedGoods() const;

 private:
  rt::Vec2 originPosition{};
  bool originTaken = false;
  static constexpr rt::Vec2 kIconDownValue{0, -2};
  void TakeOrigin();
};
