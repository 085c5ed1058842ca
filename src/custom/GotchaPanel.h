#pragma once
// The random-box opening panel.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
}

class GotchaPanel : public rt::Component {
  RT_COMPONENT(GotchaPanel)
 public:
  bool isOn = false;  // run time
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::GameObject> progressButtonObj;
  rt::Ref<rt::Image> backButtonImg;

  void DoOn();
  void DoOff();
};
