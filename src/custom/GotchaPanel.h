#pragma once
// The random-box opening panel.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

class GotchaPanel : public rt::Component {
  RT_COMPONENT(GotchaPanel)
 public:
  bool isOn = false;  // run time
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::GameObject> progressButtonObj;
  rt::Ref<rt::Image> backButtonImg;
  rt::Ref<rt::Text> numText;

  void DoOn();
  void DoOff();
  // The box count of the title's mode (dress boxes in dress mode, room boxes otherwise).
  void RenewalNumText();
  static int ModeBoxCount();
  // The title's back button made fully opaque again (a window over it has closed).
  static void BackButtonOpaque();
};
