/*
 * A press runs from ClickThis to PushButton, which adds the button's index to the running input
 * and compares that input with the code of each drink still unserved. A match starts ServeRoutine,
 * which marks the drink solved, hands over its item and plays the fall; a run of presses without a
 * match ends in an error sound and a notice. DoInit has to come first: it gives buttons and drinks
 * their link back to the machine, loads or redraws the codes and paints them on the hint dots in
 * button colours.
 */
#include "stages/club/ClubVendingMachine.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hints/HintInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stages/club/StageClub.h"
#include "stages/club/StageClubUI.h"

namespace club_vending {
// Without a GameManager this is false, so the saved codes and solved flags are kept as they are.
bool FreshStart() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isReset;
}
bool SpeedRun() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->IsMakeRandomPassword();
}
const char* kDropLock = "DrinkDropLock";
}  // namespace club_vending

RT_REGISTER(PopEventVendingMachineButton) {
  RT_FIELD(popEventVendingMachine);
  RT_FIELD(myColor);
  RT_METHOD(ClickThis);
}

void PopEventVendingMachineButton::ShowPress() {
  // The button dips and darkens, then springs back: nothing else changes
  // until a drink drops, and a press that showed nothing read as missed.
  rt::GameObject* g = gameObject();
  // The rest pose is taken once, on the first press. Read again during a spring back, it would
  // record the dipped position and the darkened colour as the new rest.
  if (!hasRest_) {
    rest_ = g->transform.LocalPosition();
    if (rt::SpriteRenderer* r = g->GetComponent<rt::SpriteRenderer>()) restColor_ = r->color;
    hasRest_ = true;
  }
  rt::KillTweensOf(g);
  g->transform.SetLocalPosition(rest_ + rt::Vec3{0, -pressDip, 0});
  rt::DOLocalMoveY(g, rest_.y, pressDur).SetEase(rt::Ease::OutQuad);
  if (rt::SpriteRenderer* r = g->GetComponent<rt::SpriteRenderer>()) {
    rt::KillTweensOf(r);
    const rt::Color up = restColor_;
    r->color = {up.r * 0.6f, up.g * 0.6f, up.b * 0.6f, up.a};
    // The tween drives red alone and green and blue follow by the ratio k. With a resting red of
    // 0.5 it starts at 0.3, where k is 0.6, and ends at 0.5, where k is 1. A resting red of 0
    // would divide by zero, so k is 1 there.
    rt::DOValue(
        r, [r] { return r->color.r; },
        [r, up](float v) {
          float k = up.r > 0 ? v / up.r : 1;
          r->color = {v, up.g * k, up.b * k, up.a};
        },
        up.r, pressDur)
        .SetEase(rt::Ease::Linear);
  }
}

void PopEventVendingMachineButton::ClickThis() {
  ShowPress();
  // The press click the club's other push buttons make, also once every drink is out.
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  if (popEventVendingMachine) popEventVendingMachine->PushButton(myIndex);
}

void PopEventVendingMachine::AnswerInformation::RtReflect(rt::TypeBuilder<AnswerInformation>& b) {
  RT_FIELD(popEventVendingMachine);
  RT_FIELD(drinkId);
  RT_FIELD(myItem);
  RT_FIELD(answerValues);
  RT_FIELD(staticAnswerValues);
  RT_FIELD(downValue);
  RT_FIELD(targetDrinkTrf);
  RT_FIELD(drinkRen);
  RT_FIELD(myDirnkObj);
  RT_FIELD(hintRens);
  RT_FIELD(fieldHintRens);
}

RT_REGISTER(PopEventVendingMachine) {
  b.Base<InputArrayPassword>();
  RT_FIELD(buttons);
  RT_FIELD(answerInformations);
  RT_FIELD(fallClip);
  RT_FIELD(dropClip);
  RT_FIELD(nothingText);
  RT_FIELD(noticeFromY);
  RT_METHOD(CheckAllDrinksServed);
}

void PopEventVendingMachine::DoInit() {
  InputArrayPassword::DoInit();
  pressesSinceServe_ = 0;
  for (auto& a : answerInformations) {
    a.popEventVendingMachine = this;
    a.Init();
  }
  // A button's place in the list becomes its index, and codes are stored as such indexes.
  // Reordering the list therefore changes which button a saved code means.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) {
      buttons[i]->myIndex = static_cast<int>(i);
      buttons[i]->popEventVendingMachine = this;
    }
}

// The machine link must be set before this runs, since the random draw and the painting both read
// the machine. A drink already solved starts hidden.
void PopEventVendingMachine::AnswerInformation::Init() {
  SetAnswerSavers();
  isSolve = BoolStageSaver(drinkId + ".isSolve", false);
  if (club_vending::FreshStart()) isSolve.SetDefault();
  myDirnkObj.SetActive(!isSolve.GetValue());
}

void PopEventVendingMachine::AnswerInformation::SetAnswerSavers() {
  answerSavers.clear();
  const int length = static_cast<int>(staticAnswerValues.size());
  // Each slot has its own save key made of drinkId and the slot number, so changing drinkId leaves
  // earlier saved codes behind.
  for (int i = 0; i < length; ++i) answerSavers.emplace_back(drinkId + ".answerPassword." + std::to_string(i), 0);
  PopEventVendingMachine* m = popEventVendingMachine.Get();
  if (club_vending::FreshStart() && length > 0) {
    if (!club_vending::SpeedRun() || !m) {
      for (int i = 0; i < length; ++i) answerSavers[i].SetValue(staticAnswerValues[i]);
    } else {
      // Distinct values that skip 3 (the taped-over button) and the last kind
      // (the pour button, which always ends the code).
      std::vector<int> drawn = MyExtensions::GetRandomIndexes(m->passwordKindsLength - 2, length - 1);
      // With 7 kinds the draw covers 5 values: 0, 1 and 2 stay, 3 and 4 become 4 and 5, so neither
      // 3 nor the last kind, 6, comes up.
      for (int& v : drawn)
        if (v > 2) ++v;
      // If the draw gives fewer values than needed, the remaining slots fall back to the authored
      // code.
      for (int i = 0; i + 1 < length; ++i) answerSavers[i].SetValue(i < static_cast<int>(drawn.size()) ? drawn[i] : staticAnswerValues[i]);
      answerSavers[length - 1].SetValue(staticAnswerValues[length - 1]);
    }
  }
  if (!m) return;
  // Painting stops at the shorter of dots and code slots. A value with no matching button leaves
  // its dot in the colour it had.
  auto paint = [&](std::vector<rt::Ref<rt::SpriteRenderer>>& rens) {
    for (size_t i = 0; i < rens.size() && i < answerSavers.size(); ++i) {
      int v = answerSavers[i].GetValue();
      if (!rens[i] || v < 0 || v >= static_cast<int>(m->buttons.size()) || !m->buttons[static_cast<size_t>(v)]) continue;
      rens[i]->color = m->buttons[static_cast<size_t>(v)]->myColor;
    }
  };
  paint(hintRens);
  paint(fieldHintRens);
}

bool PopEventVendingMachine::AnswerInformation::MatchesInput() {
  PopEventVendingMachine* m = popEventVendingMachine.Get();
  // An empty code would otherwise match any input, and one longer than the input would read past
  // its end.
  if (!m || answerSavers.empty() || answerSavers.size() > m->passwordSavers.size()) return false;
  for (size_t i = 0; i < answerSavers.size(); ++i)
    if (answerSavers[i].GetValue() != m->passwordSavers[i].GetValue()) return false;
  return true;
}

void PopEventVendingMachine::CheckAllDrinksServed() {
  // Starting from the list being non-empty keeps a machine without drinks from passing the hint.
  bool all = !answerInformations.empty();
  for (auto& a : answerInformations) all = all && a.isSolve.GetValue();
  HintInformation::HintTriggerInformation::Answer(all);
}

void PopEventVendingMachine::SolveAction(bool) { rt::Log("Not Use This Method"); }

void PopEventVendingMachine::PushButton(int index) {
  if (IsSolved()) return;
  // The press is stored before the check, so the press that completes a code already counts.
  PushPassword(index);
  if (CheckPasswordButtons()) {
    pressesSinceServe_ = 0;
    return;
  }
  // With a passwordLength of 4, three presses without a match stay silent and the fourth sounds
  // the error. The count then restarts, but the typed input is not cleared here, so a code may
  // still span the error.
  if (++pressesSinceServe_ < std::max(1, passwordLength)) return;
  pressesSinceServe_ = 0;
  SoundExtensions::PlayCommon(&SoundManager::errorClip);
  StageClub* club = StageClub::Current();
  StageClubUI* ui = club ? club->stageClubUI.Get() : nullptr;
  if (ui && !nothingText.IsEmpty()) ui->MakePopUpText(nothingText.GetLocalizedString(), 1.6f, noticeFromY);
}

bool PopEventVendingMachine::CheckPasswordButtons() {
  for (size_t i = 0; i < answerInformations.size(); ++i) {
    AnswerInformation& a = answerInformations[i];
    // A served drink is passed over, so typing its code again counts as a press that served
    // nothing.
    if (a.isSolve.GetValue() || !a.MatchesInput()) continue;
    StartRoutine(ServeRoutine(i));
    return true;  // one drink a press
  }
  return false;
}

rt::Routine PopEventVendingMachine::ServeRoutine(size_t drink) {
  // This is a count, so IsDropping stays true until the last of several overlapping drops has
  // ended.
  ++dropping_;
  UIManager* ui = UIManager::Instance();
  if (ui) ui->allLockReason.AddLockReason(club_vending::kDropLock);
  AnswerInformation& a = answerInformations[drink];
  // Written before the first wait, so once this has run the drink cannot match again while it is
  // still falling.
  a.isSolve.SetValue(true);
  rt::Ref<ItemInformation> item = a.myItem;
  ItemManager* items = ItemManager::Instance();
  if (items && item) items->AddItemToHero(item.Get(), true);
  if (fallClip) SoundExtensions::FilterPlay(fallClip);
  if (a.drinkRen) a.drinkRen->sortingOrder = 1;
  if (rt::GameObject* node = a.targetDrinkTrf.Get()) {
    co_await rt::DOLocalMove(node, node->transform.LocalPosition() + rt::Vec3{0, -3, 0}, 36).SetSpeedBased().SetEase(rt::Ease::Linear);
    node->transform.SetLocalEulerAngles({20, 0, 0});
    // The two moves add up to downValue: with -61 the first covers -3 and this one -58. Being
    // speed based, 180 is units per second, so this leg takes about 0.32 seconds.
    co_await rt::DOLocalMove(node, node->transform.LocalPosition() + rt::Vec3{0, a.downValue + 3, 0}, 180)
        .SetSpeedBased()
        .SetEase(rt::Ease::Linear);
  }
  co_await rt::Seconds(0.5f);
  if (items && item) items->AddItemToHeroWithUI(item.Get(), false);
  // The drink is in the bag now: it no longer stands in the machine's tray.
  answerInformations[drink].myDirnkObj.SetActive(false);
  if (ui) ui->allLockReason.RemoveLockReason(club_vending::kDropLock);
  --dropping_;
}
