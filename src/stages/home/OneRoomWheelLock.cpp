/*
 * Runs a padlock code in which each wheel holds one number. ClickDigit steps a wheel's saved
 * value, redraws the wheels and runs the base class's check, and solving unlocks the
 * PopEventLocker. Set-up also publishes the answer as text.
 */
#include "stages/home/OneRoomWheelLock.h"

#include "core/LocalizationManager.h"
#include "core/SoundExtensions.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "stage/popups/PopEventLocker.h"

RT_REGISTER(OneRoomWheelLock) {
  b.Base<InputArrayPassword>();
  RT_FIELD(digitRens);
  RT_FIELD(digitSprites);
  RT_FIELD(targetLocker);
  RT_FIELD(solveClip);
  RT_FIELD(codeVariable);
  RT_METHOD(ClickDigit);
}

void OneRoomWheelLock::DoInit() {
  if (static_cast<int>(digitSprites.size()) < passwordKindsLength)
    rt::LogError("OneRoomWheelLock '{}': {} digitSprites for {} values", gameObject()->Path(), digitSprites.size(),
                 passwordKindsLength);
  if (static_cast<int>(digitRens.size()) < passwordLength)
    rt::LogError("OneRoomWheelLock '{}': {} digitRens for {} wheels", gameObject()->Path(), digitRens.size(),
                 passwordLength);
  // The base prepares the savers that both the drawing and the published text read, so it has to
  // come first.
  InputArrayPassword::DoInit();
  Renewal();
  if (!codeVariable.empty())
    if (LocalizationManager* lm = LocalizationManager::Instance()) {
      // With codeVariable "code" and the answer 4 1 8, this sets code to "4 1 8", code0 to 4,
      // code1 to 1 and code2 to 8.
      lm->SetGlobalVariable(codeVariable, AnswerText());
      for (size_t i = 0; i < answerSavers.size(); ++i)
        lm->SetGlobalVariable(codeVariable + std::to_string(i), std::to_string(answerSavers[i].GetValue()));
    }
}

std::string OneRoomWheelLock::AnswerText() {
  std::string code;
  for (auto& a : answerSavers) code += (code.empty() ? "" : " ") + std::to_string(a.GetValue());
  return code;
}

void OneRoomWheelLock::Renewal() {
  for (size_t i = 0; i < digitRens.size() && i < passwordSavers.size(); ++i) {
    int v = passwordSavers[i].GetValue();
    // A value without a picture leaves the wheel's old picture in place.
    if (digitRens[i] && v >= 0 && v < static_cast<int>(digitSprites.size())) digitRens[i]->sprite = digitSprites[v];
  }
}

void OneRoomWheelLock::ClickDigit(int index) {
  if (IsSolved()) return;
  PlusSaverOneValue(index);
  Renewal();
  CheckAndSolveAndReward(true);
}

void OneRoomWheelLock::SolveAction(bool withAnimation) {
  PopEventLocker* locker = targetLocker.Get();
  // A locker that is already open is not unlocked a second time.
  if (locker && locker->isLock.GetValue()) locker->SetUnlock(withAnimation);
  if (withAnimation) SoundExtensions::FilterPlay(solveClip);
}
