#pragma once
// One sticky note: a press flips its picture.
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class SpriteRenderer;
}
class SchoolPopEventDeskPostIts;

class SchoolPopEventDeskPostItOne : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(SchoolPopEventDeskPostItOne)
 public:
  rt::Ref<SchoolPopEventDeskPostIts> schoolPopEventDeskPostIts;
  int myIndex = 0;  // set at start
  rt::Ref<rt::SpriteRenderer> myRen, myFieldRen;

  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();
  void Renewal();
};
