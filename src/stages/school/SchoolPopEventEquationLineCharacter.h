#pragma once
// One character of a blackboard line: a number, the operator or a digit
// after the equals sign. With the board eraser held a tap rubs it out.
#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace rt
class SchoolPopEventEquationLine;
class SchoolPopEventEquationLineEraseCover;

class SchoolPopEventEquationLineCharacter : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(SchoolPopEventEquationLineCharacter)
 public:
  enum class CharacterType { LeftNum = 0, Cal = 1, RightNum = 2, AfterNumber = 3 };

  rt::Ref<SchoolPopEventEquationLine> mySchoolPopEventEquationLine;
  rt::Ref<SchoolPopEventEquationLineEraseCover> schoolPopEventEquationLineEraseCover;
  CharacterType myCharacterType = CharacterType::AfterNumber;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Ref<rt::SpriteRenderer> myFieldRen;
  rt::Ref<rt::BoxCollider2D> myCol;
  bool isPlus = true;
  int myIndex = 0;  // set to its place among the digits after "="
  IntStageSaver myNumberSaver{"EquationCharaceter1.???.myNumber", 0};
  BoolStageSaver isActiveSaver{"EquationCharaceter1.???.isActive", true};

  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();
  void Renewal();
  void SetText();
  void SetActive(bool b);
  bool IsErased() { return !isActiveSaver.GetValue(); }
  // The saved digit; one outside 0..9 reads as 0 (with a log line).
  int Digit();
};

RT_ENUM_NAMES(SchoolPopEventEquationLineCharacter::CharacterType, "LeftNum", "Cal", "RightNum", "AfterNumber")
