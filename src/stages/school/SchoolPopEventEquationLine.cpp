/*
 * Keeps one sum whose characters are rubbed out until what remains is true. DefaultValueReset
 * draws numbers that are sure to have a solution, and Renewal brings the saved state to the
 * screen. CheckEqual saves the solve when Holds agrees, and from then on CheckRestore leaves the
 * line alone; before that it brings back every rubbed out character.
 */
#include "stages/school/SchoolPopEventEquationLine.h"

#include "core/GameManager.h"
#include "engine/anim/animator.h"
#include "stages/school/SchoolPopEventEquationLineCharacter.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(SchoolPopEventEquationLine) {
  RT_FIELD(schoolPopEventBackBoard);
  RT_FIELD(leftNum);
  RT_FIELD(cal);
  RT_FIELD(rightNum);
  RT_FIELD(afterNumbers);
  RT_FIELD(checkAnim);
  RT_FIELD(isSolveSaver);
}

void SchoolPopEventEquationLine::SetCharacterIsActiveDefault() {
  for (auto* c : {leftNum.Get(), cal.Get(), rightNum.Get()})
    if (c) c->isActiveSaver.SetDefault();
  for (auto& c : afterNumbers)
    if (c) c->isActiveSaver.SetDefault();
}

void SchoolPopEventEquationLine::DefaultValueReset() {
  isSolveSaver.SetDefault();
  SetCharacterIsActiveDefault();
  GameManager* gm = GameManager::Instance();
  // By now the solve and the erasures are reset in any case; a return here only leaves the numbers
  // as they are.
  if (!gm || !gm->IsMakeRandomPassword() || afterNumbers.empty() || !cal || !leftNum || !rightNum) return;
  const bool plus = cal->isPlus;
  // t is the result the line is built around. The ranges leave room for both operands to stay
  // within 1 to 9.
  const int t = plus ? school_pop::RangeInclusive(6, 9) : school_pop::RangeInclusive(1, 5);
  const int place = school_pop::RangeInclusive(0, static_cast<int>(afterNumbers.size()) - 1);
  for (int i = 0; i < static_cast<int>(afterNumbers.size()); ++i) {
    int d = t;
    // The other places get digits that differ from t, so t stands in the row once. With t 7 at
    // place 1 the row may read 2 7 5, and rubbing out 2 and 5 leaves 7.
    if (i != place)
      do d = school_pop::RangeInclusive(1, 9);
      while (d == t);
    if (afterNumbers[i]) afterNumbers[i]->myNumberSaver.SetValue(d);
  }
  int left, right;
  if (plus) {
    // Stopping at t - 1 keeps right at 1 or more: t 7 and left 3 give 3 + 4.
    left = school_pop::RangeInclusive(1, t - 1);
    right = t - left;
  } else {
    // Starting at t + 1 keeps right at 1 or more: t 3 and left 8 give 8 - 5.
    left = school_pop::RangeInclusive(t + 1, 9);
    right = left - t;
  }
  leftNum->myNumberSaver.SetValue(left);
  rightNum->myNumberSaver.SetValue(right);
}

void SchoolPopEventEquationLine::Renewal() {
  for (auto* c : {leftNum.Get(), rightNum.Get(), cal.Get()})
    if (c) c->Renewal();
  for (size_t i = 0; i < afterNumbers.size(); ++i) {
    if (!afterNumbers[i]) continue;
    afterNumbers[i]->myIndex = static_cast<int>(i);
    afterNumbers[i]->Renewal();
  }
  if (IsSolved() && checkAnim) checkAnim->Play("CheckIdle");
}

void SchoolPopEventEquationLine::CheckRestore() {
  if (IsSolved()) return;
  for (auto* c : {leftNum.Get(), cal.Get(), rightNum.Get()})
    if (c) c->isActiveSaver.SetValue(true);
  for (auto& c : afterNumbers)
    if (c) c->isActiveSaver.SetValue(true);
  Renewal();
}

int SchoolPopEventEquationLine::RemainingValue() {
  int value = 0, place = 1;
  // Going from the right, an erased digit takes up no decimal place, so the rest close up. For 4 7
  // 2 with the 7 erased, 2 * 1 and then 4 * 10 make 42. With every digit erased the value is 0.
  for (int i = static_cast<int>(afterNumbers.size()) - 1; i >= 0; --i) {
    SchoolPopEventEquationLineCharacter* c = afterNumbers[i].Get();
    if (!c || c->IsErased()) continue;
    value += c->Digit() * place;
    place *= 10;
  }
  return value;
}

bool SchoolPopEventEquationLine::Holds() {
  if (!leftNum || !cal || !rightNum) return false;
  const int value = RemainingValue();
  const bool hasLeft = !leftNum->IsErased(), hasRight = !rightNum->IsErased();
  const int left = leftNum->Digit(), right = rightNum->Digit();
  // While the operator stands, both numbers must stand too.
  if (!cal->IsErased()) {
    if (!hasLeft || !hasRight) return false;
    return value == (cal->isPlus ? left + right : left - right);
  }
  // Without the operator exactly one number may remain, as in 3 = 3; two numbers side by side or
  // none at all do not count.
  if (hasLeft == hasRight) return false;
  return value == (hasLeft ? left : right);
}

void SchoolPopEventEquationLine::CheckEqual() {
  if (Holds()) PlaySolveAnimation();
}

void SchoolPopEventEquationLine::PlaySolveAnimation() {
  isSolveSaver.SetValue(true);
  if (checkAnim) checkAnim->Play("CheckAnimation");
}

void SchoolPopEventEquationLine::OnEnable() {
  // A solved line that is enabled again shows the idle check, not the animation played on solving.
  if (IsSolved() && checkAnim) checkAnim->Play("CheckIdle");
}
