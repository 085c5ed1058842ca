#pragma once
// The blinking "tap to start" label of the title.
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace rt {
class Text;
}

class TapToStart : public rt::Component {
  RT_COMPONENT(TapToStart)
 public:
  rt::Ref<rt::Text> myText;
  rt::RoutineHandle blankRoutine;  // run time

  void BlankOn();
  void BlankOff();
  void FadeIn(float time, float delay);
  void FadeOut(float time, float delay);

  void Start() override;

 private:
  rt::Routine BlankRoutine();
  rt::Text* TextOrOwn() const;
};
