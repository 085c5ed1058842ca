#pragma once
// The full-screen touch catcher: while shown, presses, releases and drags go
// to the hooks given when it was shown.
#include <functional>

#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

class GroundBlockTouch : public rt::Component,
                         public rt::IPointerDownHandler,
                         public rt::IPointerUpHandler,
                         public rt::IDragHandler {
  RT_COMPONENT(GroundBlockTouch)
 public:
  using Hook = std::function<void(rt::PointerEventData&)>;
  Hook dragAction;
  Hook downAction;
  Hook upAction;

  void GroundBlockTouchOn(Hook down, Hook up, Hook drag);
  void GroundBlockTouchOff();

  void OnPointerDown(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;
  void OnDrag(rt::PointerEventData& e) override;
};
