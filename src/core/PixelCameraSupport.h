#pragma once
// Marker component on the camera; no behaviour.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class PixelCameraSupport : public rt::Component {
  RT_COMPONENT(PixelCameraSupport)
};
