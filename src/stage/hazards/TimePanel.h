#pragma once
// The on-screen time left on a lit bomb the hero carries: slides in from the
// left edge while it matters, out again when it does not.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
class Text;
}  // namespace rt

class TimePanel : public rt::Component {
  RT_COMPONENT(TimePanel)
 public:
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::RectTransform> myTrf;
  rt::Vec2 onPosition{-93, 43};
  rt::Vec2 offPosition{-157, 43};
  bool isOn = false;
  float switchTime = 0.3f;
  rt::Ref<rt::Text> timerText;

  void SetOn();
  void SetOff(bool instant);
  void SetTimerText(float seconds);
};
