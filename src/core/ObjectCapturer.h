#pragma once
// Marker component; no fields, no behaviour.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class ObjectCapturer : public rt::Component {
  RT_COMPONENT(ObjectCapturer)
};
