#pragma once
// A tap target inside a pop-up that opens another pop-up (closing its own first).
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

class PopEvent;

class PopEventOnner : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventOnner)
 public:
  bool closeMyPopEvent = true;
  bool pointerOn = true;
  rt::Ref<PopEvent> targetPopEvent;

  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
};
