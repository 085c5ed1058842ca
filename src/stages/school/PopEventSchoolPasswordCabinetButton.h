#pragma once
// One digit wheel of the number cabinet.
#include "engine/scene/reflect.h"

namespace rt {
class SpriteText;
}
class PopEventSchoolPasswordCabinet;

class PopEventSchoolPasswordCabinetButton : public rt::Component {
  RT_COMPONENT(PopEventSchoolPasswordCabinetButton)
 public:
  rt::Ref<PopEventSchoolPasswordCabinet> popEventSchoolPasswordCabinet;
  int myIndex = 0;  // set at start
  rt::Ref<rt::SpriteText> myDigitText;

  void ClickThis();
  void RenewalText();
};
