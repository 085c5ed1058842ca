#pragma once
// One pooled towel object of the towel stack: it falls to its slot's place
// and hands taps to its puzzle.
#include "core/PoolObjectBase.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class SpriteRenderer;
}
class PopEventCabinetDownPuzzle;

class PopEventTowel : public PoolObjectBase, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventTowel)
 public:
  rt::Ref<PopEventCabinetDownPuzzle> myPuzzle;
  int myStackIndex = 0;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Vec2 fallStartPosition{0, 20};
  rt::Vec2 zeroIndexPosition{0, -16};
  rt::Vec2 plusVector2{0, 12};

  void SetTowel(int slot, bool withAnimation);
  rt::Vec2 GetTargetPosition() const;
  // The towel kind in its slot (-1 when none).
  int GetMyInfo();
  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
  void Update() override;
};
