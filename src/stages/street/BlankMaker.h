#pragma once
// Blinks an object while active: shown half a second, hidden half a second.
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

class BlankMaker : public rt::Component {
  RT_COMPONENT(BlankMaker)
 public:
  rt::Ref<rt::GameObject> blankObj;

  void OnEnable() override;
  void OnDisable() override;

 private:
  rt::Routine Blink();
  rt::RoutineHandle blink_;
};
