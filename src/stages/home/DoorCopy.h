#pragma once
// A marker the mini room carries on its way out: it does nothing.
#include "engine/scene/reflect.h"

class DoorCopy : public rt::Component {
  RT_COMPONENT(DoorCopy)
};
