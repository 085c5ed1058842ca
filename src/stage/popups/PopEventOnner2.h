#pragma once
// Same as PopEventOnner, but only through a button bound in the scene.
#include "engine/scene/reflect.h"

class PopEvent;

class PopEventOnner2 : public rt::Component {
  RT_COMPONENT(PopEventOnner2)
 public:
  bool closeMyPopEvent = true;
  rt::Ref<PopEvent> targetPopEvent;

  void ClickThis();
};
