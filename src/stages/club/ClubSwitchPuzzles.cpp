/*
 * Runs the club's switch puzzles, in which a row of keys, switches or floor lights must match a
 * stored answer. Each button finds its saver through its index in the owner's passwordSavers, so
 * the owner has to number the buttons before they are used. A press changes the saver through the
 * owner, redraws the button from it and then has the whole row checked. White keys and floor
 * lights go on to SolveAction, which brings out the reward with or without animation, while the
 * fuse box sets its solved state directly and can lose it again. The ResetCustom methods clear
 * canMake when an answer is unsuitable.
 */
#include "stages/club/ClubSwitchPuzzles.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/random.h"
#include "engine/motion/motion.h"
#include "engine/render/lighting.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/popups/PopEvent.h"
#include "stages/club/StageClub.h"
#include "stages/club/StageClubUI.h"

namespace club_switch {
void Show(const rt::Ref<rt::GameObject>& o, bool b) {
  if (o) o->SetActive(b);
}
void Tap() { SoundExtensions::PlayCommon(&SoundManager::tapClip); }
void Play(const rt::AudioClipRef& clip) {
  if (clip) SoundExtensions::FilterPlay(clip);
}
// Returns null for a missing owner or an index outside the list: with 5 savers, index 4 is the
// last that works. The pointer leads into the owner's vector, so fetch it anew each time and do
// not store it.
template <typename Button, typename Owner>
IntStageSaver* SaverOf(Owner* owner, int index) {
  if (!owner || index < 0 || index >= static_cast<int>(owner->passwordSavers.size())) return nullptr;
  return &owner->passwordSavers[static_cast<size_t>(index)];
}
}  // namespace club_switch

// ---------- two-state buttons ----------

RT_REGISTER(ClubTwoStateButton) {
  RT_FIELD(myRen);
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
  RT_FIELD(fieldRen);
  RT_FIELD(fieldUpSprite);
  RT_FIELD(fieldDownSprite);
}

// Any value but zero counts as down. The picture in the pop-up and the one out in the field are
// set together, so they cannot disagree.
void ClubTwoStateButton::ShowValue(int value) {
  bool down = value != 0;
  if (myRen) myRen->sprite = down ? downSprite : upSprite;
  if (fieldRen) fieldRen->sprite = down ? fieldDownSprite : fieldUpSprite;
}

// ---------- white buttons ----------

RT_REGISTER(PopEventSpeakerWhiteButtonsButton) {
  b.Base<ClubTwoStateButton>();
  RT_FIELD(popEventSpeakerWhiteButtons);
  RT_METHOD(ClickThis);
}

IntStageSaver* PopEventSpeakerWhiteButtonsButton::GetMySaver() {
  return club_switch::SaverOf<PopEventSpeakerWhiteButtonsButton>(popEventSpeakerWhiteButtons.Get(), myIndex);
}

void PopEventSpeakerWhiteButtonsButton::Renewal() {
  if (IntStageSaver* s = GetMySaver()) ShowValue(s->GetValue());
}

// Steps the saver, redraws the key, then checks the row. If that solves the puzzle nothing more is
// said here, because SolveAction has its own line. Otherwise the player gets the wrong-answer line
// or a short notice of whether the key is now down or up.
void PopEventSpeakerWhiteButtonsButton::ClickThis() {
  PopEventSpeakerWhiteButtons* p = popEventSpeakerWhiteButtons.Get();
  if (!p || p->IsSolved() || !GetMySaver()) return;
  p->PlusSaverOneValue(myIndex);
  Renewal();
  p->CheckAndSolveAndReward(true);
  club_switch::Tap();
  if (p->IsSolved()) return;
  // A key that stays down with no word read as a broken keyboard.
  std::vector<int> input, answer;
  for (auto& sv : p->passwordSavers) input.push_back(sv.GetValue());
  for (auto& sv : p->answerSavers) answer.push_back(sv.GetValue());
  // With no wrong line set, a full but wrong row falls through to the ordinary up or down notice.
  if (PopEventSpeakerWhiteButtons::FullButWrong(input, answer) && !p->wrongDialogue.dialougePieces.empty()) {
    p->SayIfWrong();
    return;
  }
  StageClub* club = StageClub::Current();
  if (StageClubUI* ui = club ? club->stageClubUI.Get() : nullptr) {
    // Read after the change, so the notice tells the key's new position.
    const bool down = GetMySaver()->GetValue() != 0;
    ui->MakePopUpText(rt::LocalizedString("LocaleTable", down ? "club_whiteKeyDown" : "club_whiteKeyUp").GetLocalizedString(),
                      1.4f, p->noticeFromY);
  }
}

RT_REGISTER(PopEventSpeakerWhiteButtons) {
  b.Base<InputArrayPassword>();
  RT_FIELD(whiteButtons);
  RT_FIELD(hintObjs);
  RT_FIELD(filedHintObjs);
  RT_FIELD(isFuseBox);
  RT_FIELD(cheezeOnOffer);
  RT_FIELD(fieldCheezeOnOffer);
  RT_FIELD(cheezeVisualTrf);
  RT_FIELD(ledOn);
  RT_FIELD(dropHitClip);
  RT_FIELD(firstOpenDialogue);
  RT_FIELD(solveClip);
  RT_FIELD(solveDialogue);
  RT_FIELD(wrongDialogue);
  RT_FIELD(lookDialogue);
  RT_METHOD(SayLook);
}

void PopEventSpeakerWhiteButtons::DoInit() {
  InputArrayPassword::DoInit();
  saidFirstOpen_ = false;
  if (PopEvent* pop = gameObject()->GetComponent<PopEvent>()) {
    // Removed before it is added, so running DoInit again leaves one listener and the line is not
    // spoken twice on opening.
    pop->staticOpenAction.RemoveOwner(this);
    rt::Ref<PopEventSpeakerWhiteButtons> self(this);
    pop->staticOpenAction.Add([self] {
      if (self) self->SayFirstOpen();
    }, this);
  }
  // A hint is shown where the answer is 1 and hidden elsewhere. Either hint list may be shorter
  // than the answer; the extra places are skipped.
  for (size_t i = 0; i < answerSavers.size(); ++i) {
    bool on = answerSavers[i].GetValue() == 1;
    if (i < hintObjs.size()) club_switch::Show(hintObjs[i], on);
    if (i < filedHintObjs.size()) club_switch::Show(filedHintObjs[i], on);
  }
  for (size_t i = 0; i < whiteButtons.size(); ++i) {
    if (!whiteButtons[i]) continue;
    // GetMySaver looks the key's saver up by this number, so it is set before Init.
    whiteButtons[i]->myIndex = static_cast<int>(i);
    whiteButtons[i]->Init();
  }
}

// Speaks once per DoInit, and not on a solved puzzle. The flag is set only when the line really
// plays.
void PopEventSpeakerWhiteButtons::SayFirstOpen() {
  if (saidFirstOpen_ || IsSolved() || firstOpenDialogue.dialougePieces.empty()) return;
  saidFirstOpen_ = true;
  DialougeStatic::PlayThis(firstOpenDialogue, nullptr, true);
}

// Can be heard again and again, solved or not; without a look line of its own it borrows the
// first-opening one.
void PopEventSpeakerWhiteButtons::SayLook() {
  const DialogueSet2& say = lookDialogue.dialougePieces.empty() ? firstOpenDialogue : lookDialogue;
  club_switch::Tap();
  if (!say.dialougePieces.empty()) DialougeStatic::PlayThis(say, nullptr, true);
}

// True when as many keys are down as the answer needs, but not the right ones. For the answer 1,
// 0, 1 the input 1, 1, 0 has two down and is wrong, so true; 1, 0, 0 has one down, so false. A
// correct row and lists of different lengths give false.
bool PopEventSpeakerWhiteButtons::FullButWrong(const std::vector<int>& input, const std::vector<int>& answer) {
  if (input.size() != answer.size() || input == answer) return false;
  auto down = [](const std::vector<int>& v) {
    int n = 0;
    for (int x : v) n += x != 0;
    return n;
  };
  return down(input) == down(answer);
}

void PopEventSpeakerWhiteButtons::SayIfWrong() {
  if (IsSolved() || wrongDialogue.dialougePieces.empty()) return;
  std::vector<int> input, answer;
  for (auto& s : passwordSavers) input.push_back(s.GetValue());
  for (auto& s : answerSavers) answer.push_back(s.GetValue());
  if (FullButWrong(input, answer)) DialougeStatic::PlayThis(wrongDialogue, nullptr, true);
}

void PopEventSpeakerWhiteButtons::ResetCustom() {
  // Five random values, their five inverses, and a final 1.
  if (answerSavers.size() < 10) return;
  rt::Random& rnd = DrawRandom();
  for (size_t i = 0; i < 5; ++i) {
    // The upper bound is left out, so the draw is 0 or 1. Each pair gets one 0 and one 1: first
    // values 0, 1, 1, 0, 1 are followed by 1, 0, 0, 1, 0. With eleven savers the closing 1 makes
    // six keys down in every draw.
    bool one = rnd.Range(0, 2) == 1;
    answerSavers[i].SetValue(one ? 0 : 1);
    answerSavers[i + 5].SetValue(one ? 1 : 0);
  }
  answerSavers.back().SetValue(1);
  int first = answerSavers[0].GetValue();
  bool allSame = true;
  for (size_t i = 1; i < 5; ++i) allSame = allSame && answerSavers[i].GetValue() == first;
  // Five equal values in the first half make too plain a pattern, such as 1, 1, 1, 1, 1 and then
  // five zeros, so the draw is marked as unfit.
  if (allSame) canMake = false;
}

// Shows the reward for either kind of puzzle. Without animation it appears at once, with no sound
// and no line; with it, the fuse box variant lights its LED and speaks, and the cheese variant
// drops the cheese first.
void PopEventSpeakerWhiteButtons::SolveAction(bool withAnimation) {
  if (withAnimation) club_switch::Play(solveClip);
  if (isFuseBox) {
    club_switch::Show(ledOn, true);
    if (withAnimation) SaySolved();
    return;
  }
  club_switch::Show(cheezeOnOffer, true);
  // With no picture to drop, the cheese in the field appears at once, but a live solve still gets
  // its line.
  if (!withAnimation || !cheezeVisualTrf) {
    club_switch::Show(fieldCheezeOnOffer, true);
    if (withAnimation) SaySolved();
    return;
  }
  StartRoutine(CheeseDrop());
}

void PopEventSpeakerWhiteButtons::SaySolved() {
  if (!solveDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(solveDialogue, nullptr, true);
}

// Drops the cheese from height 30 in 0.4 seconds, then bounces it to 6 and back in 0.15 each way,
// 0.7 in all. SolveAction has already made sure that the picture exists.
rt::Routine PopEventSpeakerWhiteButtons::CheeseDrop() {
  rt::GameObject* v = cheezeVisualTrf.Get();
  v->transform.SetLocalPosition({v->transform.LocalPosition().x, 30, 0});
  co_await rt::DOLocalMoveY(v, 0, 0.4f).SetEase(rt::Ease::InQuad);
  club_switch::Play(dropHitClip);
  // Held back until the landing, so the cheese in the field does not show before the one in the
  // pop-up has fallen.
  club_switch::Show(fieldCheezeOnOffer, true);
  // The picture may have gone during the wait and v is a plain pointer, so the reference is tested
  // before v is used again.
  if (!cheezeVisualTrf) co_return;
  co_await rt::DOLocalMoveY(v, 6, 0.15f).SetEase(rt::Ease::OutQuad);
  if (!cheezeVisualTrf) co_return;
  co_await rt::DOLocalMoveY(v, 0, 0.15f).SetEase(rt::Ease::InQuad);
  SaySolved();
}

// ---------- fuse box ----------

RT_REGISTER(PopEventFuseBoxSwitch) {
  b.Base<ClubTwoStateButton>();
  RT_FIELD(popEventFuseBox);
  RT_METHOD(ClickThis);
}

IntStageSaver* PopEventFuseBoxSwitch::GetMySaver() {
  return club_switch::SaverOf<PopEventFuseBoxSwitch>(popEventFuseBox.Get(), myIndex);
}

void PopEventFuseBoxSwitch::Renewal() {
  if (IntStageSaver* s = GetMySaver()) ShowValue(s->GetValue());
}

// On a solved box a tap no longer moves the switch, but repeats the power line. Otherwise the
// result of the check goes straight to SetSolve, whether true or false.
void PopEventFuseBoxSwitch::ClickThis() {
  PopEventFuseBox* p = popEventFuseBox.Get();
  if (!p || !GetMySaver()) return;
  if (p->IsSolved()) {
    club_switch::Tap();
    p->SayPowerOn();
    return;
  }
  p->PlusSaverOneValue(myIndex);
  Renewal();
  p->SetSolve(p->CheckPassword());
  club_switch::Tap();
  if (p->IsSolved()) p->SayPowerOn();
}

RT_REGISTER(PopEventFuseBox) {
  b.Base<InputArrayPassword>();
  RT_FIELD(switches);
  RT_FIELD(hintRens);
  RT_FIELD(hintUpSprite);
  RT_FIELD(hintDownSprite);
  RT_FIELD(ledOn);
  RT_FIELD(powerOnDialogue);
}

void PopEventFuseBox::SayPowerOn() {
  if (!powerOnDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(powerOnDialogue, nullptr, true);
}

void PopEventFuseBox::DoInit() {
  InputArrayPassword::DoInit();
  // A 1 in the answer is drawn as a switch that is down, any other value as up. The shorter of the
  // two lists sets the end.
  for (size_t i = 0; i < hintRens.size() && i < answerSavers.size(); ++i)
    if (hintRens[i]) hintRens[i]->sprite = answerSavers[i].GetValue() == 1 ? hintDownSprite : hintUpSprite;
  for (size_t i = 0; i < switches.size(); ++i) {
    if (!switches[i]) continue;
    switches[i]->myIndex = static_cast<int>(i);
    switches[i]->Init();
  }
  // Brings the lamps in line with the saved state, whatever they showed before.
  SetSolve(solveSaver.GetValue());
}

// The one place that changes both the saver and the lamps, which keeps them in step; false puts
// the lamps out again.
void PopEventFuseBox::SetSolve(bool b) {
  solveSaver.SetValue(b);
  for (auto& l : ledOn) club_switch::Show(l, b);
}

// Wants at least two switches up and two down. The answer 0, 1, 1, 1 has a single zero and is
// refused; 0, 0, 1, 1 passes.
void PopEventFuseBox::ResetCustom() {
  int zeros = 0, ones = 0;
  for (auto& a : answerSavers) {
    int v = a.GetValue();
    if (v == 0) ++zeros;
    if (v == 1) ++ones;
  }
  if (zeros < 2 || ones < 2) canMake = false;
}

// ---------- floor lights ----------

void StageClubStageButtonsPuzzle::LightInformation::RtReflect(rt::TypeBuilder<LightInformation>& b) {
  RT_FIELD(myLightSprite);
  RT_FIELD(targetColor);
  RT_FIELD(hintBottleSprite);
  RT_FIELD(hintBottleFieldSprite);
}

RT_REGISTER(StageClubStageButtonsPuzzle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(stageClubStageButtons);
  RT_FIELD(lightInformations);
  RT_FIELD(lastClickedIndexSaver);
  RT_FIELD(bottleHintRens);
  RT_FIELD(bottleHintFieldRens);
  RT_FIELD(keyDropClip);
  RT_FIELD(keyDropDialogue);
  RT_FIELD(firstChangeDialogue);
}

// Turns a button's value into its colour entry, or null when the value is outside the list;
// callers then leave the picture as it is.
const StageClubStageButtonsPuzzle::LightInformation* StageClubStageButtonsPuzzle::Light(int value) const {
  if (value < 0 || value >= static_cast<int>(lightInformations.size())) return nullptr;
  return &lightInformations[static_cast<size_t>(value)];
}

// Tells whether no light differs from its starting value. A light with no entry in defaultPassword
// is taken to start at 0, so defaults of just 1 match the values 1, 0.
bool StageClubStageButtonsPuzzle::AllAtStart() {
  for (size_t i = 0; i < passwordSavers.size(); ++i) {
    int start = i < defaultPassword.size() ? defaultPassword[i] : 0;
    if (passwordSavers[i].GetValue() != start) return false;
  }
  return true;
}

void StageClubStageButtonsPuzzle::DoInit() {
  saidFirstChange = false;
  // Done ahead of the base as well, because SolveAction reads this index to choose the button that
  // holds the key.
  lastClickedIndexSaver.CheckResetDefault();
  // The buttons are numbered before the base runs: a saved solve shows the key at one of them.
  for (size_t i = 0; i < stageClubStageButtons.size(); ++i)
    if (stageClubStageButtons[i]) stageClubStageButtons[i]->myIndex = static_cast<int>(i);
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < answerSavers.size(); ++i) {
    const LightInformation* l = Light(answerSavers[i].GetValue());
    if (!l) continue;
    if (i < bottleHintRens.size() && bottleHintRens[i]) bottleHintRens[i]->sprite = l->hintBottleSprite;
    if (i < bottleHintFieldRens.size() && bottleHintFieldRens[i]) bottleHintFieldRens[i]->sprite = l->hintBottleFieldSprite;
  }
  for (auto& button : stageClubStageButtons)
    if (button) button->Init();
}

// Presses every button down and turns off its touch collider, then shows the key at the button
// tapped last. If no button has that index, no key is shown. A restored solve stops once the key
// is visible; a live one adds the drop and the line.
void StageClubStageButtonsPuzzle::SolveAction(bool withAnimation) {
  int last = lastClickedIndexSaver.GetValue();
  StageClubStageButton* keyButton = nullptr;
  for (auto& button : stageClubStageButtons) {
    if (!button) continue;
    button->SetButtonDown();
    if (button->touchCol) button->touchCol->SetEnabled(false);
    if (button->myIndex == last) keyButton = button.Get();
  }
  if (!keyButton) return;
  club_switch::Show(keyButton->grayKeyOnOfferObj, true);
  if (!withAnimation) return;
  if (keyButton->keyVisualTrf) keyButton->StartRoutine(keyButton->KeyDrop());
  if (!keyDropDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(keyDropDialogue, nullptr, true);
}

RT_REGISTER(StageClubStageButton) {
  b.Base<EventAction>();
  RT_FIELD(myIndex);
  RT_FIELD(stageClubStageButtonsPuzzle);
  RT_FIELD(grayKeyOnOfferObj);
  RT_FIELD(touchCol);
  RT_FIELD(keyVisualTrf);
  RT_FIELD(clickClip);
  RT_FIELD(visualRen);
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
  RT_FIELD(myLightSprite2D);
  RT_FIELD(myLightRen);
  RT_FIELD(firstTouch);
  RT_METHOD(StartEventAction);
}

IntStageSaver* StageClubStageButton::GetMySaver() {
  return club_switch::SaverOf<StageClubStageButton>(stageClubStageButtonsPuzzle.Get(), myIndex);
}

void StageClubStageButton::RenewalLight() {
  StageClubStageButtonsPuzzle* p = stageClubStageButtonsPuzzle.Get();
  IntStageSaver* s = GetMySaver();
  if (!p || !s) return;
  const auto* l = p->Light(s->GetValue());
  if (!l) return;
  if (myLightSprite2D) {
    // The light keeps its own opacity; only its hue follows the button.
    rt::Color c = l->targetColor;
    c.a = myLightSprite2D->color.a;
    myLightSprite2D->SetColor(c);
  }
  if (myLightRen) myLightRen->sprite = l->myLightSprite;
}

void StageClubStageButton::StartEventAction() {
  // While firstTouch is set, one call is used up just to clear it, and the light does not change.
  if (firstTouch) {
    firstTouch = false;
    return;
  }
  StageClubStageButtonsPuzzle* p = stageClubStageButtonsPuzzle.Get();
  if (!p || !GetMySaver()) return;
  if (p->IsSolved()) {
    SoundExtensions::PlayCommon(&SoundManager::tapClip);  // every tap answers
    return;
  }
  // Must be taken before the value changes, since afterwards the row is no longer at its start.
  const bool firstChange = !p->saidFirstChange && p->AllAtStart();
  p->PlusSaverOneValue(myIndex);
  RenewalLight();
  // The light swells and settles, so the change of colour reads as the tap's answer.
  if (rt::SpriteRenderer* glow = myLightRen.Get()) {
    rt::GameObject* g = glow->gameObject();
    // A quick second tap finishes the earlier swell first, so two scale tweens do not run on one
    // light.
    rt::KillTweensOf(g, true);
    g->transform.SetLocalScale({1.6f, 1.6f, 1});
    rt::DOScale(g, 1, 0.35f);
  }
  // Must come before the check: if this tap solves the puzzle, SolveAction reads the index at once
  // and puts the key at this button.
  p->lastClickedIndexSaver.SetValue(myIndex);
  p->CheckAndSolveAndReward(true);
  club_switch::Play(clickClip);
  // The solving change says the key's line instead.
  if (firstChange && !p->IsSolved() && !p->firstChangeDialogue.dialougePieces.empty()) {
    p->saidFirstChange = true;
    DialougeStatic::PlayThis(p->firstChangeDialogue, nullptr, true);
  }
}

void StageClubStageButton::SetButtonDown() {
  isDown = true;
  if (visualRen) visualRen->sprite = downSprite;
}

void StageClubStageButton::SetButtonUp() {
  isDown = false;
  if (visualRen) visualRen->sprite = upSprite;
}

// Lifts the key 9 above its resting place, drops it in 0.2 seconds and gives it a bounce of 3, for
// 0.35 seconds in all. The resting height is read before the lift, so the key ends where it was
// laid out. The caller tests keyVisualTrf first.
rt::Routine StageClubStageButton::KeyDrop() {
  rt::GameObject* k = keyVisualTrf.Get();
  rt::Vec3 rest = k->transform.LocalPosition();
  k->transform.SetLocalPosition(rest + rt::Vec3{0, 9, 0});
  co_await rt::DOLocalMoveY(k, rest.y, 0.2f).SetEase(rt::Ease::InQuad);
  StageClubStageButtonsPuzzle* p = stageClubStageButtonsPuzzle.Get();
  if (p) club_switch::Play(p->keyDropClip);
  if (!keyVisualTrf) co_return;
  co_await rt::DOLocalMoveY(k, rest.y + 3, 0.075f).SetEase(rt::Ease::OutQuad);
  if (!keyVisualTrf) co_return;
  co_await rt::DOLocalMoveY(k, rest.y, 0.075f).SetEase(rt::Ease::InQuad);
}

void StageClubStageButton::OnTriggerEnter2D(rt::Collider2D*) { SetButtonDown(); }

void StageClubStageButton::OnTriggerExit2D(rt::Collider2D*) {
  StageClubStageButtonsPuzzle* p = stageClubStageButtonsPuzzle.Get();
  // SolveAction has pressed the buttons down for good, so stepping off one after the solve must
  // not raise it again.
  if (p && p->IsSolved()) return;
  SetButtonUp();
}
