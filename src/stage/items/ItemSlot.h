#pragma once
// One slot of the inventory bar; a tap holds its item or puts it away.
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class RectTransform;
class Image;
}  // namespace rt
class ItemUI;

class ItemSlot : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(ItemSlot)
 public:
  rt::Ref<ItemUI> myItemUI;
  int myIndex = 0;  // the inventory entry it shows
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<rt::Image> myIconImg;  // the child "ItemSlotIcon"

  void Renewal();
  void HideIcon();
  void ClickThis();  // the press
  void OnPointerDown(rt::PointerEventData& e) override;
  void Awake() override;
};
