/*
 * Runs a counting puzzle over saved values: each candy holds a colour index, the answer is the
 * number of candies per colour, and each button cycles one digit. DoInit must settle the savers
 * first, since it then paints the candies, digits and cover from them. Taps flow from a button
 * through ClickButton to CheckSolve, and a match sets isPasswordSolve, which the cover's dialogue
 * also reads. Colours and answers are written together by WriteColors, so the candies on show and
 * the expected digits agree.
 */
#include "stages/street/StoreCandyPassword.h"

#include "stage/items/ItemInformation.h"

#include "core/GameManager.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/popups/InputArrayPassword.h"
#include "stages/street/StageStoreUI.h"

RT_REGISTER(StoreCandyPasswordButton) {
  RT_FIELD(storeCandyPassword);
  RT_FIELD(myIndex);
  RT_FIELD(myNumberRen);
  RT_METHOD(ClickThis);
}

void StoreCandyPasswordButton::ClickThis() {
  if (storeCandyPassword) storeCandyPassword->ClickButton(myIndex);
}

void StoreCandyPasswordButton::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

RT_REGISTER(StoreCandyCover) {
  RT_FIELD(storeCandyPassword);
  RT_FIELD(shutDialogue);
  RT_FIELD(upDialogue);
  RT_METHOD(ClickThis);
}

void StoreCandyCover::ClickThis() {
  // A cover with no linked puzzle counts as shut, so it uses shutDialogue.
  bool up = storeCandyPassword && storeCandyPassword->isPasswordSolve.GetValue();
  const DialogueSet2& said = up ? upDialogue : shutDialogue;
  if (said.Count() > 0) DialougeStatic::PlayThis(said, nullptr, false);
}

void StoreCandyCover::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void StoreCandyPassword::StoreCandyInformation::RtReflect(rt::TypeBuilder<StoreCandyInformation>& b) {
  RT_FIELD(candySprite);
}

RT_REGISTER(StoreCandyPassword) {
  RT_FIELD(stageStoreUI);
  RT_FIELD(candyInformations);
  RT_FIELD(candyColorSavers);
  RT_FIELD(answerSavers);
  RT_FIELD(inputSavers);
  RT_FIELD(isPasswordSolve);
  RT_FIELD(storeCandyPasswordButtons);
  RT_FIELD(eventCandyRens);
  RT_FIELD(isRandomReset);
  RT_FIELD(staticColors);
  RT_FIELD(fieldCoverRen);
  RT_FIELD(fieldCoverUpSprite);
  RT_FIELD(fieldCoverDownSprite);
  RT_FIELD(qmObj);
  RT_FIELD(priceButtonObj);
  RT_FIELD(mopCol);
  RT_FIELD(upClip);
  RT_FIELD(coverTrf);
  RT_FIELD(coverUpPosition);
  RT_FIELD(coverDownPosition);
}

// Counts of two, or of four and more, may repeat freely. For example {2, 4, 1} passes, {3, 3, 2}
// fails on its two threes, and {5, 0, 2} fails at once on the zero.
bool StoreCandyPassword::AcceptCounts(const std::vector<int>& counts) {
  int threes = 0, ones = 0;
  for (int c : counts) {
    if (c < 1) return false;
    threes += c == 3;
    ones += c == 1;
  }
  return threes <= 1 && ones <= 1;
}

// Draws whole sets at random and throws away those that break the rule, instead of repairing them.
// The loop is bounded because some sizes can never pass: three candies in three colours must be
// {1, 1, 1}, which has too many ones.
std::vector<int> StoreCandyPassword::DrawColors(rt::Random& random, int candies, int colors) {
  if (colors < 1 || candies < colors) return {};  // no draw can give every colour
  for (int draw = 0; draw < kMaxColorDraws; ++draw) {
    std::vector<int> picked(candies), counts(colors, 0);
    for (int i = 0; i < candies; ++i) {
      picked[i] = random.Range(0, colors);
      ++counts[picked[i]];
    }
    // A button shows a single digit, so a colour with ten or more candies could not be entered.
    bool nineAtMost = true;
    for (int c : counts) nineAtMost = nineAtMost && c <= 9;
    if (nineAtMost && AcceptCounts(counts)) return picked;
  }
  return {};
}

void StoreCandyPassword::DoInit() {
  if (!stageStoreUI) stageStoreUI = StageStoreUI::Find();
  bool reset = saver_support::IsResetRequested();
  if (reset) {
    isPasswordSolve.SetDefault();
    for (auto& s : inputSavers) s.SetDefault();
  }
  GameManager* gm = GameManager::Instance();
  // The order matters: defaults first, then the authored colours, then perhaps a random draw on
  // top. If the draw fails, the authored colours written here are still in place.
  if (reset) {
    for (auto& s : answerSavers) s.SetDefault();
    for (auto& s : candyColorSavers) s.SetDefault();
    if (!staticColors.empty()) WriteColors(staticColors);
  }
  if (reset && gm && gm->IsMakeRandomPassword() && isRandomReset) {
    // The number of answers sets how many colours are drawn, and the number of candy renderers
    // sets how many candies.
    int colors = static_cast<int>(answerSavers.size());
    std::vector<int> picked = DrawColors(InputArrayPassword::DrawRandom(), static_cast<int>(eventCandyRens.size()), colors);
    if (picked.empty())
      rt::LogError("StoreCandyPassword '{}': no colour draw fits the rules ({} candies, {} colours); keeping the authored colours",
                   gameObject()->Path(), eventCandyRens.size(), colors);
    else
      WriteColors(picked);
  }
  // Runs on every start, reset or not, so the candies show the saved colours. An index outside
  // candyInformations leaves that sprite as it was.
  for (size_t i = 0; i < eventCandyRens.size() && i < candyColorSavers.size(); ++i) {
    int color = candyColorSavers[i].GetValue();
    if (eventCandyRens[i] && color >= 0 && color < static_cast<int>(candyInformations.size()))
      eventCandyRens[i]->sprite = candyInformations[color].candySprite;
  }
  for (size_t i = 0; i < storeCandyPasswordButtons.size(); ++i) {
    StoreCandyPasswordButton* b = storeCandyPasswordButtons[i].Get();
    if (!b) continue;
    // A button's place in the list decides which input it steps, replacing any index set on the
    // component.
    b->myIndex = static_cast<int>(i);
    if (b->myNumberRen && stageStoreUI && i < inputSavers.size())
      b->myNumberRen->sprite = stageStoreUI->NumberSprite(inputSavers[i].GetValue());
  }
  // A puzzle solved earlier gets its raised cover at once, with no sound, input lock or slide.
  if (isPasswordSolve.GetValue()) {
    SetPasswordSolve(false);
  } else {
    SetCoverUp(false);
    if (coverTrf) coverTrf->transform.SetLocalPosition({coverDownPosition.x, coverDownPosition.y, 0});
  }
}

void StoreCandyPassword::WriteColors(const std::vector<int>& colors) {
  int n = static_cast<int>(answerSavers.size());
  std::vector<int> counts(n, 0);
  for (size_t i = 0; i < colors.size(); ++i) {
    if (i < candyColorSavers.size()) candyColorSavers[i].SetValue(colors[i]);
    // Tallies the answer as the colours are saved: {0, 1, 1, 2, 1} with three answers gives 1, 3
    // and 1. A colour outside the answer range adds to no count.
    if (colors[i] >= 0 && colors[i] < n) ++counts[colors[i]];
  }
  for (int c = 0; c < n; ++c) answerSavers[c].SetValue(counts[c]);
}

void StoreCandyPassword::ClickButton(int index) {
  if (isPasswordSolve.GetValue() || index < 0 || index >= static_cast<int>(inputSavers.size())) return;
  // Digits run from 0 to 9 and wrap, so a tap on 9 gives (9 + 1) % 10 = 0.
  int v = (inputSavers[index].GetValue() + 1) % 10;
  inputSavers[index].SetValue(v);
  if (index < static_cast<int>(storeCandyPasswordButtons.size()))
    if (StoreCandyPasswordButton* b = storeCandyPasswordButtons[index].Get())
      if (b->myNumberRen && stageStoreUI) b->myNumberRen->sprite = stageStoreUI->NumberSprite(v);
  if (CheckSolve()) {
    // Set before the animation starts, so another tap stops at the guard above and cannot start a
    // second lift.
    isPasswordSolve.SetValue(true);
    SetPasswordSolve(true);
  }
}

bool StoreCandyPassword::CheckSolve() {
  // Without the empty check, a puzzle with no answers would count as solved on the first
  // comparison. Equal sizes keep the loop's shared index valid in both lists.
  if (answerSavers.empty() || answerSavers.size() != inputSavers.size()) return false;
  for (size_t i = 0; i < answerSavers.size(); ++i)
    if (answerSavers[i].GetValue() != inputSavers[i].GetValue()) return false;
  return true;
}

// The price button and the mop's collider work only with the cover up, while qmObj shows only with
// it down.
void StoreCandyPassword::SetCoverUp(bool b) {
  if (fieldCoverRen) fieldCoverRen->sprite = b ? fieldCoverUpSprite : fieldCoverDownSprite;
  if (qmObj) qmObj->SetActive(!b);
  if (priceButtonObj) priceButtonObj->SetActive(b);
  if (mopCol) mopCol->SetEnabled(b);
}

// The sprite and the goods behind the cover switch at once in both cases; only the cover's
// position is animated.
void StoreCandyPassword::SetPasswordSolve(bool withAniamtion) {
  SetCoverUp(true);
  if (!withAniamtion) {
    if (coverTrf) coverTrf->transform.SetLocalPosition({coverUpPosition.x, coverUpPosition.y, 0});
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason("CoverUp");
  rt::Ref<StoreCandyPassword> self(this);
  // The tween's setter does nothing, so it serves as a 0.1 second timer. When it ends, the clip
  // plays and the lock is lifted, and then the 0.3 second slide begins, so input is back while the
  // cover is still moving.
  rt::DOValue(this, [] { return 0.0f; }, [](float) {}, 1, 0.1f).OnComplete([self] {
    if (!self) return;
    SoundExtensions::FilterPlay(self->upClip);
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason("CoverUp");
    if (self->coverTrf)
      rt::DOLocalMove(self->coverTrf.Get(), {self->coverUpPosition.x, self->coverUpPosition.y, 0}, 0.3f)
          .SetEase(rt::Ease::Linear)
          .SetSnapping(true);
  });
}
