#pragma once
// The eraser marks over one character of the blackboard: pieces shown one
// after another as the character is rubbed out.
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

class SchoolPopEventEquationLineEraseCover : public rt::Component {
  RT_COMPONENT(SchoolPopEventEquationLineEraseCover)
 public:
  std::vector<rt::Ref<rt::GameObject>> coverTrfs;

  void CoverOn();
  void CoverOff();
  void PlayEraseAnimation();
  rt::Routine EraseAnimation();

 private:
  rt::RoutineHandle eraseCor_;
};
