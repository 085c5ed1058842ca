#pragma once
// One scene event list for content to raise.
#include "engine/scene/reflect.h"

class SensorEvent : public rt::Component {
  RT_COMPONENT(SensorEvent)
 public:
  rt::SceneAction sensorEvent;
};
