#pragma once
// One digit wheel of the code window.
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class SpriteText;
}
class PopEventSchoolWindowPassword;

class PopEventSchoolWindowPasswordButton : public rt::Component {
  RT_COMPONENT(PopEventSchoolWindowPasswordButton)
 public:
  int myIndex = 0;  // set at start
  rt::Ref<PopEventSchoolWindowPassword> popEventSchoolWindowPassword;
  rt::Ref<rt::SpriteText> myDigitText;

  void ClickThis();
  void SetText();
};
