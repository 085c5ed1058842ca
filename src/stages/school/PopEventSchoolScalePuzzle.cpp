/*
 * Turns the animals on the plates into inputs, and the answers into hint pictures and cabinet
 * digits. An animal is known by its position in scalePuzzleInformations; inputs and answers both
 * hold that position, and an input of -1 is an empty plate. Each plate change before the solve
 * runs SetPasswords and then the check. In DoInit the plates start last, because their start
 * raises change events that read the rest.
 */
#include "stages/school/PopEventSchoolScalePuzzle.h"

#include "stage/dialogue/DialougeStatic.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stages/school/PopEventSchoolPasswordCabinet.h"
#include "stages/school/PopEventSchoolScale.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolScalePuzzle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(popEventSchoolPasswordCabinet);
  RT_FIELD(scalePuzzleInformations);
  RT_FIELD(popEventSchoolScales);
  RT_FIELD(hintRens);
  RT_FIELD(solveDoor);
  RT_FIELD(solvedDialogueSet);
}

void PopEventSchoolScalePuzzle::ScalePuzzleInformation::RtReflect(rt::TypeBuilder<ScalePuzzleInformation>& b) {
  RT_FIELD(myItemInformation);
  RT_FIELD(fieldAnimalSprite);
  RT_FIELD(hintAnimalSprite);
  RT_FIELD(myWeight);
}

int PopEventSchoolScalePuzzle::AnswerAnimal(int i) {
  // The fallback is 0 rather than -1 so that callers can index the table directly; they must first
  // make sure it is not empty, as DoInit and WriteCabinetAnswers do.
  if (i < 0 || i >= static_cast<int>(answerSavers.size())) return 0;
  return school_pop::FitIndex(answerSavers[i].GetValue(), static_cast<int>(scalePuzzleInformations.size()), 0,
                              "PopEventSchoolScalePuzzle", "animal");
}

void PopEventSchoolScalePuzzle::DoInit() {
  InputArrayPassword::DoInit();
  // InitSavers runs on every plate before any of them starts below, because one plate's change
  // event makes SetPasswords read them all.
  for (auto& s : popEventSchoolScales)
    if (s && s->myItemSetter) s->myItemSetter->InitSavers();
  isSetUp = true;
  if (PopEventSchoolPasswordCabinet* cab = popEventSchoolPasswordCabinet.Get()) {
    // The link is set even when the cabinet has not started; its own DoInit then finds isSetUp
    // true here and calls WriteCabinetAnswers.
    cab->answerFeeder = this;
    if (cab->isSetUp) WriteCabinetAnswers();
  }
  for (size_t i = 0; i < hintRens.size(); ++i) {
    rt::SpriteRenderer* r = hintRens[i].Get();
    if (!r || scalePuzzleInformations.empty()) continue;
    r->sprite = scalePuzzleInformations[AnswerAnimal(static_cast<int>(i))].hintAnimalSprite;
  }
  for (size_t i = 0; i < popEventSchoolScales.size(); ++i) {
    PopEventSchoolScale* s = popEventSchoolScales[i].Get();
    if (!s) continue;
    s->myIndex = static_cast<int>(i);
    if (s->myItemSetter) s->myItemSetter->DoInit();
  }
  if (IsSolved()) SetItemSetterActive(false);
}

void PopEventSchoolScalePuzzle::WriteCabinetAnswers() {
  PopEventSchoolPasswordCabinet* cab = popEventSchoolPasswordCabinet.Get();
  if (!cab || scalePuzzleInformations.empty()) return;
  for (size_t i = 0; i < cab->answerSavers.size(); ++i) {
    // With answer animals 2, 0 and table weights 4, 7, 9 the cabinet's answers become 9, 4.
    int w = scalePuzzleInformations[AnswerAnimal(static_cast<int>(i))].myWeight;
    // With 10 kinds a weight of 9 passes and 10 is refused; the loop still writes the other
    // answers.
    if (w < 0 || w >= cab->passwordKindsLength) {
      rt::LogError("PopEventSchoolScalePuzzle '{}': weight {} cannot be shown by the wheels of '{}' (0..{}); "
                   "its answer {} is left as it was",
                   saveId, w, cab->saveId, cab->passwordKindsLength - 1, i);
      continue;
    }
    cab->answerSavers[i].SetValue(w);
  }
}

void PopEventSchoolScalePuzzle::SolveAction(bool withAnimation) {
  if (CabinetDoor* door = solveDoor.Get()) {
    if (withAnimation) door->PlayOpenDelay(0.1f);
    else door->SetOpen();
  }
  if (withAnimation && solvedDialogueSet.Count() > 0) DialougeStatic::PlayThis(solvedDialogueSet, nullptr, false);
  // Outside both conditions above, so the setters are switched off with or without a door or
  // animation.
  SetItemSetterActive(false);
}

// The first matching entry wins. An item the table does not list gives -1, the same as an empty
// plate.
int PopEventSchoolScalePuzzle::GetPasswordByItem(ItemInformation* item) {
  if (!item) return -1;
  for (size_t i = 0; i < scalePuzzleInformations.size(); ++i)
    if (scalePuzzleInformations[i].myItemInformation.Get() == item) return static_cast<int>(i);
  return -1;
}

PopEventSchoolScalePuzzle::ScalePuzzleInformation* PopEventSchoolScalePuzzle::GetInfoByItem(ItemInformation* item) {
  int i = GetPasswordByItem(item);
  // Points into the vector itself, so the result must not be kept across a change of its size.
  return i < 0 ? nullptr : &scalePuzzleInformations[i];
}

ItemInformation* PopEventSchoolScalePuzzle::GetItemByPassword(int index) {
  if (index < 0 || index >= static_cast<int>(scalePuzzleInformations.size())) return nullptr;
  return scalePuzzleInformations[index].myItemInformation.Get();
}

void PopEventSchoolScalePuzzle::SetPasswords() {
  for (size_t i = 0; i < passwordSavers.size(); ++i) {
    int v = -1;
    // Input i follows scale i, and a missing scale or setter counts as empty: animal 1 on scale 0
    // and nothing on scale 1 gives 1, -1.
    if (i < popEventSchoolScales.size() && popEventSchoolScales[i] && popEventSchoolScales[i]->myItemSetter)
      v = GetPasswordByItem(popEventSchoolScales[i]->myItemSetter->GetOnItemInformation());
    passwordSavers[i].SetValue(v);
  }
}

void PopEventSchoolScalePuzzle::ScaleItemChangeEvent() {
  // A plate's start-up raises this before the inputs exist; and a solved row stays.
  if (!isSetUp || IsSolved()) return;
  // All inputs are rewritten from the plates, so lifting an animal off clears its input too.
  SetPasswords();
  CheckAndSolveAndReward(true);
}

void PopEventSchoolScalePuzzle::SetItemSetterActive(bool b) {
  for (auto& s : popEventSchoolScales)
    if (s && s->myItemSetter) s->myItemSetter->SetActive(b);
}
