#pragma once
// One line of the blackboard: left number, operator, right number, "=" and
// a row of digits. It holds once what is left after rubbing out is true.
#include <vector>

#include "core/BoolStageSaver.h"
#include "engine/scene/reflect.h"

namespace rt {
class Animator;
}
class SchoolPopEventBackBoard;
class SchoolPopEventEquationLineCharacter;

class SchoolPopEventEquationLine : public rt::Component {
  RT_COMPONENT(SchoolPopEventEquationLine)
 public:
  rt::Ref<SchoolPopEventBackBoard> schoolPopEventBackBoard;
  rt::Ref<SchoolPopEventEquationLineCharacter> leftNum;
  rt::Ref<SchoolPopEventEquationLineCharacter> cal;
  rt::Ref<SchoolPopEventEquationLineCharacter> rightNum;
  std::vector<rt::Ref<SchoolPopEventEquationLineCharacter>> afterNumbers;
  rt::Ref<rt::Animator> checkAnim;
  BoolStageSaver isSolveSaver{"BackboardLine?Clear", false};

  void DefaultValueReset();
  void Renewal();
  void CheckRestore();
  void SetCharacterIsActiveDefault();
  // True when the line holds as it stands now (does not save).
  bool Holds();
  void CheckEqual();
  void PlaySolveAnimation();
  bool IsSolved() { return isSolveSaver.GetValue(); }
  void OnEnable() override;
  // The value of the digits after "=" not rubbed out, read left to right.
  int RemainingValue();
};
