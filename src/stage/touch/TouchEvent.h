#pragma once
// A marker component with no behaviour.
#include "engine/scene/reflect.h"

class TouchEvent : public rt::Component {
  RT_COMPONENT(TouchEvent)
};
