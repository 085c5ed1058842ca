#pragma once
// The dress room's grid slot and its (hidden) default-palette cell.
#include <string>
#include <vector>

#include "core/PoolingObjectUIBase.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class Image;
class RectTransform;
}  // namespace rt
class DressRoomUI;
class GoodsInformation;


class SkinCollectionSlot : public PoolingObjectUIBase, public rt::IPointerClickHandler {
  RT_COMPONENT(SkinCollectionSlot)
 public:
  rt::Ref<DressRoomUI> dressRoomUI;
  rt::Ref<rt::RectTransform> myRtrf;
  rt::Ref<rt::GameObject> newIconObj;
  rt::Ref<rt::Image> myIconImg;
  std::vector<rt::Ref<rt::Image>> paletteIcons;
  int myIndex = 0;        // run time
  std::string myGoodsId;  // run time

  void Renewal();
  rt::Vec2 GetMyPosition() const;
  GoodsInformation* GetMyGoodsInformation() const;
  bool CheckThisTarget() const;
  void PaletteIconOn(int i, const std::string& paletteId);
  void PaletteIconOff();
  void PaletteIconOff(int index);
  void ClickThis();
  void OnPointerClick(rt::PointerEventData& e) override;
};

class SetDefaultPaletteSlot : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(SetDefaultPaletteSlot)
 public:
  rt::Ref<DressRoomUI> dressRoomUI;
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<rt::GameObject> myObj;

  void SetActive(bool b);
  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
};
