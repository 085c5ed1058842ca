/*
 * Sets up a sheet of sums and marks which written answers are right. answerSavers holds the right
 * places and answerIndexSavers the question standing at each place; the pictures are worked out
 * from these two. DoInit links the equations, runs the base setup, settles the question order and
 * only then draws the written answers. ResetCustom draws the right places on condition that they
 * are not bunched together, and SolveAction reveals the hole and opens the door.
 */
#include "stages/school/SchoolPopEventPaperPuzzle2.h"

#include <algorithm>

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/SchoolPopEventPaperEquation.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(SchoolPopEventPaperPuzzle2) {
  b.Base<InputArrayPassword>();
  RT_FIELD(myPopEvent);
  RT_FIELD(isAnswerReset);
  RT_FIELD(answerInformations);
  RT_FIELD(answerRenInformations);
  RT_FIELD(answerIndexSavers);
  RT_FIELD(schoolPopEventPaperEquations);
  RT_FIELD(targetSameAnswerCount);
  RT_FIELD(redpencilItem);
  RT_FIELD(paperDoor);
  RT_FIELD(holeObj);
  RT_FIELD(holeClip);
  RT_FIELD(refuseEvent);
}

void SchoolPopEventPaperPuzzle2::AnswerInformation::RtReflect(rt::TypeBuilder<AnswerInformation>& b) {
  RT_FIELD(mySprite);
  RT_FIELD(sprite7);
  RT_FIELD(sprite7_45);
  RT_FIELD(sprite10);
  RT_FIELD(sprite10_45);
}

void SchoolPopEventPaperPuzzle2::AnswerRenInformation::RtReflect(rt::TypeBuilder<AnswerRenInformation>& b) {
  RT_FIELD(myAnswerRenType);
  RT_FIELD(myRen);
}

void SchoolPopEventPaperPuzzle2::AnswerRenInformation::SetNumber(const AnswerInformation& info) {
  rt::SpriteRenderer* r = myRen.Get();
  if (!r) return;
  switch (myAnswerRenType) {
    case AnswerRenType::n7: r->sprite = info.sprite7; break;
    case AnswerRenType::n7_45: r->sprite = info.sprite7_45; break;
    case AnswerRenType::n10: r->sprite = info.sprite10; break;
    case AnswerRenType::n10_45: r->sprite = info.sprite10_45; break;
  }
}

int SchoolPopEventPaperPuzzle2::QuestionAt(int place) {
  const int n = static_cast<int>(answerInformations.size());
  // A place without a saver stands for itself, held within the question list. With no questions
  // this still gives 0, so callers must check for an empty list before indexing.
  if (place < 0 || place >= static_cast<int>(answerIndexSavers.size())) return std::clamp(place, 0, std::max(n - 1, 0));
  int fallback = std::clamp(place, 0, std::max(n - 1, 0));
  return school_pop::FitIndex(answerIndexSavers[place].GetValue(), n, fallback, "SchoolPopEventPaperPuzzle2",
                              "question");
}

int SchoolPopEventPaperPuzzle2::WrittenQuestionAt(int place) {
  const int n = static_cast<int>(answerSavers.size());
  if (place < 0 || place >= n) return QuestionAt(place);
  if (answerSavers[place].GetValue() == 1) return QuestionAt(place);
  std::vector<int> wrong;
  // With answers 1,0,1,0,0,1 the wrong places are 1, 3 and 4. Place 1 then shows the answer of
  // place 3, 3 that of 4, and 4 wraps round to that of 1.
  for (int i = 0; i < n; ++i)
    if (answerSavers[i].GetValue() != 1) wrong.push_back(i);
  auto at = std::find(wrong.begin(), wrong.end(), place);
  // The right places have returned above, so place is in the list: the search finds it and the
  // modulo never divides by zero.
  int next = wrong[(at - wrong.begin() + 1) % wrong.size()];
  // A lone wrong place would show its own right answer (and so be right):
  // it shows the next place's instead.
  if (next == place) next = (place + 1) % n;
  return QuestionAt(next);
}

void SchoolPopEventPaperPuzzle2::DoInit() {
  // The flag keeps a repeated DoInit from adding the action twice. Without a PopEvent it stays
  // false, so a later DoInit can try again.
  if (!openHooked_) {
    if (PopEvent* pop = myPopEvent.Get()) {
      rt::Ref<SchoolPopEventPaperPuzzle2> self(this);
      pop->staticOpenAction.Add([self] {
        if (self) self->SetCircleState();
      });
      openHooked_ = true;
    }
  }
  for (size_t i = 0; i < schoolPopEventPaperEquations.size(); ++i)
    if (auto* e = schoolPopEventPaperEquations[i].Get()) {
      // Linked before SetCircleState at the end, since an equation without its puzzle would read
      // as not circled.
      e->schoolPopEventPaperPuzzle = this;
      e->myIndex = static_cast<int>(i);
    }
  InputArrayPassword::DoInit();
  // Must come before the loop below, because WrittenQuestionAt depends on the question order as
  // well as on the answers.
  SetAnswerIndexes();
  for (size_t i = 0; i < schoolPopEventPaperEquations.size() && i < answerSavers.size(); ++i) {
    SchoolPopEventPaperEquation* e = schoolPopEventPaperEquations[i].Get();
    if (!e || !e->answerRen || answerInformations.empty()) continue;
    e->answerRen->sprite = answerInformations[WrittenQuestionAt(static_cast<int>(i))].mySprite;
  }
  SetCircleState();
}

void SchoolPopEventPaperPuzzle2::SetAnswerIndexes() {
  const int places = static_cast<int>(answerIndexSavers.size());
  // The order changes only on a reset; on other starts the saved one stands and the sheet keeps
  // its layout. isAnswerReset chooses between a drawn order and the savers' defaults.
  if (saver_support::IsResetRequested()) {
    if (isAnswerReset) {
      std::vector<int> order = school_pop::RandomIndexes(places, places);
      for (int i = 0; i < places; ++i) answerIndexSavers[i].SetValue(order[i]);
    } else {
      for (auto& s : answerIndexSavers) s.SetDefault();
    }
  }
  // QuestionAt returns 0 even for an empty list, so the indexing below needs this check.
  if (answerInformations.empty()) return;
  for (size_t i = 0; i < answerRenInformations.size(); ++i)
    answerRenInformations[i].SetNumber(answerInformations[QuestionAt(static_cast<int>(i))]);
}

void SchoolPopEventPaperPuzzle2::ResetCustom() {
  const int n = static_cast<int>(answerSavers.size());
  // No more right places can be asked for than there are answers.
  const int k = std::min(targetSameAnswerCount, n);
  std::vector<int> picked;
  bool spread = false;
  // Draws again until the lowest and highest right places are at least 4 apart, within a fixed
  // number of tries. Of six places 0, 2, 4 passes, while 1, 2, 4 has a spread of 3 and is drawn
  // again.
  for (int draw = 0; draw < kMaxAnswerDraws && !spread; ++draw) {
    picked = school_pop::RandomIndexes(n, k);
    if (picked.empty()) break;
    auto [lo, hi] = std::minmax_element(picked.begin(), picked.end());
    spread = *hi - *lo >= 4;
  }
  // Also reached when no draw could pass: four places can lie at most 3 apart, and an empty draw
  // leaves the loop at once.
  if (!spread) {
    rt::LogError("SchoolPopEventPaperPuzzle2 '{}': no {} right places of {} lie 4 apart; using the fixed answer", saveId,
                 k, n);
    WriteStaticAnswer();
    return;
  }
  // Picked places 0, 2, 4 of six are saved as 1,0,1,0,1,0.
  for (int i = 0; i < n; ++i)
    answerSavers[i].SetValue(std::find(picked.begin(), picked.end(), i) != picked.end() ? 1 : 0);
}

void SchoolPopEventPaperPuzzle2::SolveAction(bool withAnimation) {
  school_pop::Show(holeObj, true);
  if (CabinetDoor* d = paperDoor.Get()) d->SetOpen();
  // The flag governs the sound alone; the hole and the door end up the same either way.
  if (withAnimation) SoundExtensions::PopPlay(holeClip);
}

void SchoolPopEventPaperPuzzle2::SetCircleState() {
  for (auto& e : schoolPopEventPaperEquations)
    if (e) e->SetCircleState();
}
