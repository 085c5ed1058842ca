#pragma once
// One icon wheel of the weather locker.
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}
class PopEventSchoolShoesCabinetWeatherPuzzle;

class PopEventSchoolShoesCabinetWeatherPuzzleButton : public rt::Component {
  RT_COMPONENT(PopEventSchoolShoesCabinetWeatherPuzzleButton)
 public:
  int myIndex = 0;  // set at start
  rt::Ref<PopEventSchoolShoesCabinetWeatherPuzzle> schoolShoesCabinetWeatherPuzzle;
  rt::Ref<rt::SpriteRenderer> myIconRen;

  void ClickThis();
  void SetIcon();
};
