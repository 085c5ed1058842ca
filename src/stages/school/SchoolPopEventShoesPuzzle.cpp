#include "stages/school/SchoolPopEventShoesPuzzle.h"

#include "core/PoolingManagerBase.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/school/SchoolPopEventShoesHoleButton.h"
#include "stages/school/SchoolPopEventShoesLine.h"
#include "stages/school/SchoolLines.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(SchoolPopEventShoesPuzzle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(myPopEvent);
  RT_FIELD(schoolPopEventShoesHoleButtons);
  RT_FIELD(itemGetCol);
  RT_FIELD(buttonDownClip);
  RT_FIELD(linePoolingManager);
  RT_FIELD(miniLinePoolingManager);
  RT_FIELD(uplineInformations);
  RT_FIELD(startLineRen);
  RT_FIELD(endLineRen);
  RT_FIELD(endLineTrf);
  RT_FIELD(startLineAnim);
  RT_FIELD(endLineAnim);
  RT_FIELD(resetBtnObj);
  RT_FIELD(resetButton);
  RT_FIELD(wrongDialogueSet);
  RT_FIELD(solveDialogueSet);
  RT_FIELD(shoeDialogueSet);
  RT_FIELD(followColor);
  RT_FIELD(cardObj);
  RT_FIELD(cardBigPosition);
  RT_FIELD(cardBigScale);
  RT_FIELD(miniOrigin);
  RT_FIELD(miniRowStep);
  RT_FIELD(shakeObj);
  RT_METHOD(ClickResetButton);
  RT_METHOD(DestroyNextLine);
  RT_METHOD(ToggleCard);
  RT_METHOD(ClickShoe);
}

void SchoolPopEventShoesPuzzle::LineInformation::RtReflect(rt::TypeBuilder<LineInformation>& b) {
  RT_FIELD(mySprite);
  RT_FIELD(myMiniSprite);
  RT_FIELD(myMiniUnderSprite);
  RT_FIELD(pivotPosition);
  RT_FIELD(runtimeAniCon);
}

SchoolPopEventShoesHoleButton* SchoolPopEventShoesPuzzle::Eyelet(int index) {
  const int n = static_cast<int>(schoolPopEventShoesHoleButtons.size());
  if (index < 0 || index >= n) {
    school_pop::FitIndex(index, n, -1, "SchoolPopEventShoesPuzzle", "eyelet");
    return nullptr;
  }
  return schoolPopEventShoesHoleButtons[index].Get();
}

void SchoolPopEventShoesPuzzle::DoInit() {
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < schoolPopEventShoesHoleButtons.size(); ++i)
    if (auto* e = schoolPopEventShoesHoleButtons[i].Get()) {
      e->shoolPopEventShoesPuzzle = this;
      e->myIndex = static_cast<int>(i);
    }
  if (saver_support::IsResetRequested()) ButtonStateReset();
  UpAll();
  for (auto& s : passwordSavers) {
    if (s.GetValue() == -1) break;
    SchoolPopEventShoesHoleButton* e = Eyelet(s.GetValue());
    if (!e) {
      // The rest of the row cannot be trusted: it reads as not pressed.
      for (auto& t : passwordSavers)
        if (&t >= &s) t.SetValue(-1);
      break;
    }
    e->SetDown();
  }
  if (IsSolved()) {
    DownAll();
    // The laced shoe shows its whole lace, as the card does.
    SetLines();
    PaintFollowed();
    return;
  }
  // A wrong full row saved by a run cut short would leave no eyelet to press.
  if (IsWrongFullRow()) ButtonStateReset();
  SetLines();
  PaintFollowed();
}

bool SchoolPopEventShoesPuzzle::IsWrongFullRow() {
  return !IsSolved() && !passwordSavers.empty() && passwordSavers.back().GetValue() != -1;
}

void SchoolPopEventShoesPuzzle::OnDisable() {
  // Closed before the wrong row's reset came: it starts again next time.
  if (IsWrongFullRow()) ButtonStateReset();
  SetCardBig(false);
}

void SchoolPopEventShoesPuzzle::ToggleCard() {
  SetCardBig(!cardBig_);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void SchoolPopEventShoesPuzzle::ClickShoe() {
  // The laced shoe no longer has its lace pulled out.
  if (IsSolved()) {
    school_lines::Say("school_shoe_done");
    return;
  }
  if (shoeDialogueSet.Count() > 0) DialougeStatic::PlayThis(shoeDialogueSet, nullptr, false);
}

void SchoolPopEventShoesPuzzle::SetCardBig(bool big) {
  rt::GameObject* card = cardObj.Get();
  if (!card) return;
  if (!cardSmallKnown_) {
    cardSmallPosition_ = card->transform.LocalPosition();
    cardSmallKnown_ = true;
  }
  cardBig_ = big;
  card->transform.SetLocalPosition(big ? cardBigPosition : cardSmallPosition_);
  const float s = big ? cardBigScale : 1.0f;
  card->transform.SetLocalScale({s, s, 1});
}

int SchoolPopEventShoesPuzzle::FollowedCount() {
  int n = 0;
  for (size_t k = 0; k < passwordSavers.size() && k < answerSavers.size(); ++k) {
    if (passwordSavers[k].GetValue() == -1 || passwordSavers[k].GetValue() != answerSavers[k].GetValue()) break;
    ++n;
  }
  return n;
}

void SchoolPopEventShoesPuzzle::PaintFollowed() {
  if (!linePoolingManager) return;
  // Segment k runs from the lace's k-th eyelet to the next: threaded once both are pressed.
  const int followed = FollowedCount();
  for (size_t k = 0; k < linePoolingManager->popList.size(); ++k)
    if (auto* line = dynamic_cast<SchoolPopEventShoesLine*>(linePoolingManager->popList[k].Get()))
      if (line->myRen) {
        const bool threaded = static_cast<int>(k) + 1 < followed;
        // Threaded strands keep their side: behind the shoe stays dim, as the
        // card draws it dashed, so the finished lace looks like the card.
        const rt::Color& side = line->baseColor;
        line->myRen->color = threaded ? rt::Color{followColor.r * side.r, followColor.g * side.g, followColor.b * side.b,
                                                  followColor.a * side.a}
                                      : side;
        line->myRen->SetEnabled(threaded);
      }
  if (endLineTrf && followed > 0)
    if (SchoolPopEventShoesHoleButton* tip = Eyelet(answerSavers[followed - 1].GetValue()))
      endLineTrf->transform.SetPosition(tip->Trf()->transform.Position());
}

void SchoolPopEventShoesPuzzle::ButtonStateReset() {
  if (IsSolved()) return;
  UpAll();
  for (auto& s : passwordSavers) s.SetValue(-1);
  if (SchoolPopEventShoesHoleButton* first = Eyelet(0)) {
    first->SetDown();
    PushButtonClick(first);
  }
}

void SchoolPopEventShoesPuzzle::UpAll() {
  for (auto& e : schoolPopEventShoesHoleButtons)
    if (e) e->SetUp();
}

void SchoolPopEventShoesPuzzle::DownAll() {
  for (auto& e : schoolPopEventShoesHoleButtons)
    if (e) e->SetDown();
}

void SchoolPopEventShoesPuzzle::PushButtonClick(SchoolPopEventShoesHoleButton* button) {
  if (!button) return;
  int step = -1;
  for (size_t k = 0; k < passwordSavers.size(); ++k) {
    if (passwordSavers[k].GetValue() != -1) continue;
    passwordSavers[k].SetValue(button->myIndex);
    step = static_cast<int>(k);
    break;
  }
  // Drawn before the check, so the solve's fade takes the last segment too.
  PaintFollowed();
  CheckAndSolveAndReward(true);
  // A press off the lace's way answers at once: the lace starts again from
  // eyelet 0, so no run of silent presses can leave the shoe in a state
  // only the reset button explains.
  // Step 0 is the preset start (the reset itself presses it).
  if (step < 1 || IsSolved() || step >= static_cast<int>(answerSavers.size())) return;
  if (answerSavers[step].GetValue() == button->myIndex) return;
  SoundExtensions::PlayCommon(&SoundManager::errorClip);
  if (rt::GameObject* shaken = shakeObj.Get()) {
    rt::KillTweensOf(shaken, true);
    rt::DOShakePosition(shaken, 0.3f, rt::Vec3{2, 0, 0}, 12, 0);
  }
  ButtonStateReset();
  PaintFollowed();
  if (wrongDialogueSet.Count() > 0) DialougeStatic::PlayThis(wrongDialogueSet, nullptr, false);
}

void SchoolPopEventShoesPuzzle::ClickResetButton() {
  if (IsSolved()) return;
  ButtonStateReset();
  PaintFollowed();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void SchoolPopEventShoesPuzzle::SetLines() {
  const int answers = static_cast<int>(answerSavers.size());
  testLength = answers - 1;
  targetIndex = 0;
  if (linePoolingManager) linePoolingManager->ClearPopList();
  if (miniLinePoolingManager) miniLinePoolingManager->ClearPopList();
  for (int k = 0; k + 1 < answers; ++k) {
    SchoolPopEventShoesHoleButton* a = Eyelet(answerSavers[k].GetValue());
    SchoolPopEventShoesHoleButton* b = Eyelet(answerSavers[k + 1].GetValue());
    if (!a || !b || !linePoolingManager) continue;
    if (auto* line = linePoolingManager->PopObject<SchoolPopEventShoesLine>()) {
      line->schoolPopEventShoesPuzzle = this;
      line->SetLine(a, b, k);
    }
  }
}

void SchoolPopEventShoesPuzzle::ResetCustom() {
  const int h = static_cast<int>(answerSavers.size()) / 2;
  if (h < 1) return;
  answerSavers[0].SetValue(0);
  answerSavers[1].SetValue(h);
  std::vector<int> lefts = school_pop::RandomIndexes(h - 1, h - 1);
  for (int j = 0; j < h - 1; ++j) answerSavers[2 + 2 * j].SetValue(lefts[j] + 1);
  if (h == 1) return;
  const int p = lefts.back() + 1;  // the left row of the last left step
  answerSavers[2 * h - 1].SetValue(h + p);
  std::vector<int> rights;
  for (int r = 1; r < h; ++r)
    if (r != p) rights.push_back(r);
  std::vector<int> order = school_pop::RandomIndexes(static_cast<int>(rights.size()), static_cast<int>(rights.size()));
  for (size_t j = 0; j < order.size(); ++j) answerSavers[3 + 2 * j].SetValue(h + rights[order[j]]);
}

void SchoolPopEventShoesPuzzle::SolveAction(bool withAnimation) {
  if (rt::Collider2D* c = itemGetCol.Get()) c->SetEnabled(true);
  if (withAnimation && solveDialogueSet.Count() > 0) DialougeStatic::PlayThis(solveDialogueSet, nullptr, false);
  if (PopEventResetButton* r = resetButton.Get()) r->SetActive(false);
  school_pop::Show(resetBtnObj, false);
  // The lace stays threaded: a laced shoe drawn without its lace reads as undone.
  // The last press has lit every segment; a restore lights them in DoInit.
}

void SchoolPopEventShoesPuzzle::DestroyNextLine() {
  const int used = linePoolingManager ? static_cast<int>(linePoolingManager->popList.size()) : 0;
  if (targetIndex < used) {
    if (auto* line = dynamic_cast<SchoolPopEventShoesLine*>(linePoolingManager->popList[targetIndex].Get()))
      if (line->myAnim) line->myAnim->SetTrigger("DoFadeOut");
    ++targetIndex;
    return;
  }
  if (endLineAnim) endLineAnim->SetTrigger("DoFadeOut");
}
