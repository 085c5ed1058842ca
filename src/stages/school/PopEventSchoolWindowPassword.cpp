/*
 * Runs a window lock made of digit buttons that share the base class's stored digits. A button's
 * tap arrives at ClickButton, which steps one digit, has that button redraw itself and lets the
 * base class test the code. SolveAction shows the opened window, sliding or at once. DoInit has to
 * number the buttons before it draws them, because each button finds its digit by that number.
 */
#include "stages/school/PopEventSchoolWindowPassword.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/PopEventSchoolWindowPasswordButton.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolWindowPassword) {
  b.Base<InputArrayPassword>();
  RT_FIELD(buttons);
  RT_FIELD(leftWindowTrf);
  RT_FIELD(rightWindowTrf);
  RT_FIELD(windowRen);
  RT_FIELD(openSprite);
  RT_FIELD(closeSprite);
  RT_FIELD(windowOpenClip);
  RT_FIELD(fieldLeftWindowTrf);
  RT_FIELD(fieldRightWindowTrf);
  RT_FIELD(firstOpenDialogueSet);
  RT_METHOD(ClickButton);
  RT_METHOD(RattlePane);
}

// hooked_ keeps a repeated DoInit from adding the opening callback a second time. The callback
// holds a Ref and tests it before use.
void PopEventSchoolWindowPassword::DoInit() {
  if (!hooked_) {
    if (PopEvent* pop = gameObject()->GetComponent<PopEvent>()) {
      hooked_ = true;
      rt::Ref<PopEventSchoolWindowPassword> self(this);
      pop->staticOpenAction.Add([self] {
        if (self) self->SayFirstOpen();
      });
    }
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    if (auto* b = buttons[i].Get()) b->myIndex = static_cast<int>(i);
  // The base init comes before the drawing, since SetText reads passwordSavers.
  InputArrayPassword::DoInit();
  for (auto& b : buttons)
    if (b) b->SetText();
}

// Clears canMake for a code with a leading zero, such as 042; a code like 402 leaves it as it was.
void PopEventSchoolWindowPassword::ResetCustom() {
  if (CheckAnswerFrontZero()) canMake = false;
}

void PopEventSchoolWindowPassword::SolveAction(bool withAnimation) {
  if (rt::SpriteRenderer* r = windowRen.Get()) r->sprite = openSprite;
  rt::GameObject* left = leftWindowTrf.Get();
  rt::GameObject* right = rightWindowTrf.Get();
  // Stopped before the move, so that a shake on this pane does not work against the slide.
  school_pop::StopRattle(left);
  if (left && right) {
    rt::Vec3 to = right->transform.LocalPosition();
    if (withAnimation) {
      rt::DOLocalMove(left, to, 0.3f).SetEase(rt::Ease::Linear);
      SoundExtensions::PopPlay(windowOpenClip);
    } else {
      left->transform.SetLocalPosition(to);
    }
  }
  if (fieldLeftWindowTrf && fieldRightWindowTrf)
    school_pop::SetLocal(fieldLeftWindowTrf.Get(), school_pop::Local(fieldRightWindowTrf.Get()));
}

// turnedOnce_ is a plain member and is not saved, so a fresh component may say the line again.
void PopEventSchoolWindowPassword::SayFirstOpen() {
  if (turnedOnce_ || IsSolved() || firstOpenDialogueSet.dialougePieces.empty()) return;
  DialougeStatic::PlayThis(firstOpenDialogueSet, nullptr, true);
}

void PopEventSchoolWindowPassword::ClickButton(int index) {
  if (IsSolved()) return;
  turnedOnce_ = true;
  PlusSaverOneValue(index);
  if (index >= 0 && index < static_cast<int>(buttons.size()) && buttons[index]) buttons[index]->SetText();
  // Tested before the rattle check below, so a tap that completes the code is not counted as a
  // failed try.
  CheckAndSolveAndReward(true);
  SoundExtensions::PlayCommon(&SoundManager::colorButtonClip);
  // Every wheel set and still wrong: the pane answers the try.
  if (!IsSolved() && dialsTurned_.Turn(index, static_cast<int>(passwordSavers.size()))) RattlePane();
}

void PopEventSchoolWindowPassword::RattlePane() {
  if (IsSolved()) return;
  school_pop::RattleLock(leftWindowTrf.Get());
}

// Turns made before the window was last hidden do not count towards the next rattle.
void PopEventSchoolWindowPassword::OnEnable() { dialsTurned_.Clear(); }
