#pragma once
// One owned goods item in the personal-room editor's grid (pooled).
#include <string>
#include <vector>

#include "core/PoolingObjectUIBase.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class Image;
class RectTransform;
}  // namespace rt

class GoodsInformation;
class MyRoomUi;

class MyRoomGoodsButton : public PoolingObjectUIBase, public rt::IPointerClickHandler {
  RT_COMPONENT(MyRoomGoodsButton)
 public:
  rt::Ref<MyRoomUi> myRoomUi;
  rt::Ref<rt::GameObject> newIconObj;
  rt::Ref<rt::Image> myIconImg;
  std::vector<rt::Ref<rt::Image>> paletteIconImgs;
  int myIndex = 0;          // run time: place in the grid
  std::string myGoodsId;    // run time

  // Grid layout: 7 buttons a row, from (17, -14), 23 apart.
  static constexpr int kXLength = 7;
  static constexpr rt::Vec2 kSlotStartPosi{17, -14};
  static constexpr rt::Vec2 kSlotIconGap{23, -23};
  static rt::Vec2 PositionOf(int index);

  void Renewal();
  rt::Vec2 GetMyPosition() const { return PositionOf(myIndex); }
  GoodsInformation* GetMyGoodsInformation() const;
  bool CheckThisTarget() const;
  void PaletteIconOn(int i, const std::string& paletteId);
  void PaletteIconOff();
  void OnPointerClick(rt::PointerEventData& e) override;

  rt::RectTransform* Rect() const;
};
