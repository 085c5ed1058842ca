/*
 * Reads the kinds lying on the stacks as password digits and checks them against the stored
 * answer. LinkPasswordWithStackParents rewrites the digits, stores the solved flag and then tells
 * the dish, which starts the serving. DoInit paints the hints in the answer's colours, and
 * ResetCustom turns down answers whose two piles look alike.
 */
#include "stages/street/PopEventStoreSamgimStack.h"

#include "engine/render/sprite_renderer.h"
#include "stage/popitems/ItemStackParent.h"
#include "stages/street/PopEventTableDish.h"

void PopEventStoreSamgimStack::SamgimStackInformation::RtReflect(rt::TypeBuilder<SamgimStackInformation>& b) {
  RT_FIELD(myHintColor);
}

RT_REGISTER(PopEventStoreSamgimStack) {
  b.Base<InputArrayPassword>();
  RT_FIELD(popEventTableDish);
  RT_FIELD(samgimStackInformations);
  RT_FIELD(hintRens);
  RT_FIELD(fieldHintRens);
  RT_FIELD(itemStackParents);
  RT_METHOD(LinkPasswordWithStackParents);
}

void PopEventStoreSamgimStack::DoInit() {
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < hintRens.size() && i < answerSavers.size(); ++i) {
    int kind = answerSavers[i].GetValue();
    // A kind without a colour entry leaves both hints as they are.
    if (kind < 0 || kind >= static_cast<int>(samgimStackInformations.size())) continue;
    rt::Color c = samgimStackInformations[kind].myHintColor;
    if (hintRens[i]) hintRens[i]->color = c;
    if (i < fieldHintRens.size() && fieldHintRens[i]) fieldHintRens[i]->color = c;
  }
}

void PopEventStoreSamgimStack::LinkPasswordWithStackParents() {
  size_t digit = 0;
  for (auto& parent : itemStackParents) {
    ItemStackParent* p = parent.Get();
    if (!p) continue;
    // Digits run on from one stack to the next: with two stacks of three, the first fills digits 0
    // to 2 and the second 3 to 5. A null stack takes no digits, so later ones move down.
    for (int level = 0; level < p->stackLength && digit < passwordSavers.size(); ++level, ++digit)
      passwordSavers[digit].SetValue(p->KindAt(level));
  }
  // Set either way: a piece taken off a right stack unsolves it.
  solveSaver.SetValue(CheckPassword());
  if (PopEventTableDish* dish = popEventTableDish.Get()) dish->TouchLockerRenewal();
}

bool PopEventStoreSamgimStack::PilesDiffer(const std::vector<int>& answer) {
  // Compares each place with the one three further on: 0,1,2,0,1,2 gives false, 0,1,2,0,2,1 gives
  // true at i = 1. Fewer than four digits count as alike.
  for (size_t i = 0; i + 3 < answer.size(); ++i)
    if (answer[i] != answer[i + 3]) return true;
  return false;
}

void PopEventStoreSamgimStack::ResetCustom() {
  std::vector<int> answer;
  for (auto& s : answerSavers) answer.push_back(s.GetValue());
  // This can only veto the answer; canMake is never raised here.
  if (!PilesDiffer(answer)) canMake = false;
}

void PopEventStoreSamgimStack::SolveAction(bool) {}
