/*
 * Records the order in which the leaves are plucked and shows the bug objects once that order is
 * right. A pressed leaf calls ClickLeaf, which drops it, writes its index into the first input
 * still at -1 and runs the check. DoInit rebuilds the plant from the saved inputs, and a reset
 * empties them.
 */
#include "stages/school/PopEventSchoolPlant.h"

#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/school/PopEventSchoolPlantLeaf.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolPlant) {
  b.Base<InputArrayPassword>();
  RT_FIELD(myPopEvent);
  RT_FIELD(popEventSchoolPlantLeaves);
  RT_FIELD(fallClip);
  RT_FIELD(bugObj);
  RT_FIELD(fieldBugObj);
  RT_FIELD(resetButton);
  RT_METHOD(ClickResetButton);
}

void PopEventSchoolPlant::DoInit() {
  school_pop::Show(bugObj, false);
  school_pop::Show(fieldBugObj, false);
  InputArrayPassword::DoInit();
  const int leaves = static_cast<int>(popEventSchoolPlantLeaves.size());
  for (int i = 0; i < leaves; ++i) {
    PopEventSchoolPlantLeaf* leaf = popEventSchoolPlantLeaves[i].Get();
    if (!leaf) continue;
    leaf->myIndex = i;
    leaf->Init();
    leaf->SetOn();
  }
  for (auto& s : passwordSavers) {
    int v = s.GetValue();
    // Inputs fill from the front, so the first -1 ends the list: 2, 0, -1 takes off leaves 2 and
    // 0.
    if (v == -1) break;
    int i = school_pop::FitIndex(v, leaves, -1, "PopEventSchoolPlant", "leaf");
    if (i == -1) {
      s.SetValue(-1);  // the place reads as empty from now on
      break;
    }
    if (auto* leaf = popEventSchoolPlantLeaves[i].Get()) leaf->SetFall();
  }
}

void PopEventSchoolPlant::SolveAction(bool) {
  school_pop::Show(bugObj, true);
  school_pop::Show(fieldBugObj, true);
  if (PopEventResetButton* r = resetButton.Get()) r->SetActive(false);
}

void PopEventSchoolPlant::ClickLeaf(PopEventSchoolPlantLeaf* leaf) {
  if (!leaf) return;
  leaf->DoFall();
  // With inputs 2, -1, -1 a press on leaf 0 gives 2, 0, -1; with no -1 left, nothing is recorded.
  for (auto& s : passwordSavers) {
    if (s.GetValue() != -1) continue;
    s.SetValue(leaf->myIndex);
    break;
  }
  CheckAndSolveAndReward(true);
  SoundExtensions::PopPlay(fallClip);
}

void PopEventSchoolPlant::ClickResetButton() {
  if (IsSolved()) return;  // a solved plant keeps its fallen leaves
  DoReset();
}

void PopEventSchoolPlant::DoReset() {
  for (auto& s : passwordSavers) s.SetValue(-1);
  for (auto& l : popEventSchoolPlantLeaves)
    if (l) l->SetReset();
}
