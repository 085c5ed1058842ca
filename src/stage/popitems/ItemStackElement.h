#pragma once
// One piece of a saved pile (a towel, a dish); pooled, and it falls into its
// place when the pile asks for it.
#include "core/PoolObjectBase.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class SpriteRenderer;
}

class ItemInformation;
class ItemStackParent;

class ItemStackElement : public PoolObjectBase, public rt::IPointerDownHandler {
  RT_COMPONENT(ItemStackElement)
 public:
  rt::Ref<ItemStackParent> itemStackParent;
  int myId = 0;  // kind number, set by the pile
  rt::Ref<ItemInformation> myItemInformation;
  float upGap = 18;
  int myStackIndex = 0;
  rt::Ref<rt::SpriteRenderer> myTouchRen;
  rt::Ref<rt::SpriteRenderer> myRen;

  rt::Vec2 GetTargetPosition() const;
  // One frame of falling towards the target; never moves up, never passes it.
  void FallBySpeed();
  void SetPositionToTargetPosition();
  void SetStackIndex(int index);
  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;

  rt::Vec2 Position() const;

 private:
  int orderBase_ = -1;
};
