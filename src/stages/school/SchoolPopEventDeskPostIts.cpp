/*
 * Runs a row of two-state notes on top of the input array password. DoInit numbers the notes, runs
 * the base setup, then draws the hints from the answers and the notes from the inputs. A tap flips
 * one input, redraws that note, saves its index and has the base class check the row. SolveAction
 * uses the saved index to put the button by the note tapped last.
 */
#include "stages/school/SchoolPopEventDeskPostIts.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"
#include "stages/school/SchoolPopEventDeskPostItOne.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(SchoolPopEventDeskPostIts) {
  b.Base<InputArrayPassword>();
  RT_FIELD(postItInformations);
  RT_FIELD(postItButtons);
  RT_FIELD(hintRens);
  RT_FIELD(postItChangeClip);
  RT_FIELD(buttonObj);
  RT_FIELD(buttonLocalTrf);
  RT_FIELD(lastClickIndexSaver);
}

void SchoolPopEventDeskPostIts::PostItInformation::RtReflect(rt::TypeBuilder<PostItInformation>& b) {
  RT_FIELD(mySprite);
  RT_FIELD(myFieldSprite);
  RT_FIELD(hintSprite);
}

const SchoolPopEventDeskPostIts::PostItInformation* SchoolPopEventDeskPostIts::InfoOf(int value) {
  if (postItInformations.empty()) return nullptr;
  // The pointer leads into the list itself, so it must not be kept across a change to the list.
  return &postItInformations[school_pop::FitIndex(value, static_cast<int>(postItInformations.size()), 0,
                                                  "SchoolPopEventDeskPostIts", "picture")];
}

void SchoolPopEventDeskPostIts::DoInit() {
  // The links must be set before the Renewal calls below, because a note without its owner draws
  // nothing.
  for (size_t i = 0; i < postItButtons.size(); ++i)
    if (auto* n = postItButtons[i].Get()) {
      n->schoolPopEventDeskPostIts = this;
      n->myIndex = static_cast<int>(i);
    }
  if (saver_support::IsResetRequested()) lastClickIndexSaver.SetDefault();
  // Hidden before the base call, so this line cannot undo a button shown during that call.
  school_pop::Show(buttonObj, false);
  InputArrayPassword::DoInit();
  for (size_t j = 0; j < hintRens.size() && j < answerSavers.size(); ++j)
    if (auto* info = InfoOf(answerSavers[j].GetValue()); info && hintRens[j]) hintRens[j]->sprite = info->hintSprite;
  for (auto& n : postItButtons)
    if (n) n->Renewal();
}

void SchoolPopEventDeskPostIts::ClickNote(int index) {
  if (IsSolved() || index < 0 || index >= static_cast<int>(passwordSavers.size())) return;
  // Any value other than 0 flips to 0, so a stray saved 5 also lands back in the 0 and 1 pair.
  passwordSavers[index].SetValue(passwordSavers[index].GetValue() == 0 ? 1 : 0);
  SoundExtensions::PopPlay(postItChangeClip);
  if (index < static_cast<int>(postItButtons.size()) && postItButtons[index]) postItButtons[index]->Renewal();
  // Saved before the check, because SolveAction reads this index to place the button.
  lastClickIndexSaver.SetValue(index);
  CheckAndSolveAndReward(true);
}

bool SchoolPopEventDeskPostIts::IsFairRow(const std::vector<int>& row) {
  int zeros = 0, others = 0, same = 0, changes = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    (row[i] == 0 ? zeros : others)++;
    if (i == 0) continue;
    (row[i] == row[i - 1] ? same : changes)++;
  }
  // 0,0,1,1,0,1 passes with 3 zeros, 3 others, 2 equal pairs and 3 changes. 0,0,0,1,1,1 fails with
  // a single change, and 0,1,0,1,0,1 fails for want of an equal pair.
  return zeros >= 3 && others >= 3 && same >= 1 && changes >= 2;
}

void SchoolPopEventDeskPostIts::ResetCustom() {
  std::vector<int> row;
  for (auto& s : answerSavers) row.push_back(s.GetValue());
  // The row is left as drawn; clearing canMake is the whole refusal.
  if (!IsFairRow(row)) canMake = false;
}

void SchoolPopEventDeskPostIts::SolveAction(bool) {
  rt::GameObject* button = buttonObj.Get();
  if (!button) return;
  button->SetActive(true);
  int last = school_pop::FitIndex(lastClickIndexSaver.GetValue(), static_cast<int>(postItButtons.size()), 0,
                                  "SchoolPopEventDeskPostIts", "note");
  // The bounds are tested again because with no notes at all even index 0 is out of range.
  if (last < static_cast<int>(postItButtons.size()) && postItButtons[last]) {
    SchoolPopEventDeskPostItOne* note = postItButtons[last].Get();
    button->transform.SetPosition(note->gameObject()->transform.Position());
    // Below the row, clear of the stamps: drawn on a note it read as a seventh stamp.
    school_pop::SetLocal2(buttonLocalTrf.Get(), kBelowRow);
  }
}
