#pragma once
// The tutorial's pointing finger; never shown on the title screen.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class TutorialFinger : public rt::Component {
  RT_COMPONENT(TutorialFinger)
 public:
  rt::Ref<rt::GameObject> myObj;  // its own object when not set
  bool isOn = false;
  void SetActive(bool b);
};
