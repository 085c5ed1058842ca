/*
 * Shows the entered digits and the answer as pictures and opens the cabinet door once they match.
 * The base class holds the savers and the comparison; this class adds the display and, in
 * SolveAction, what solving does. A digit press steps the value, redraws the row and then checks
 * the code.
 */
#include "stage/popups/PopEventSampleSafeCode.h"

#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "core/LocalizationManager.h"
#include "core/SoundExtensions.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(PopEventSampleSafeCode) {
  b.Base<InputArrayPassword>();
  RT_FIELD(digitRens);
  RT_FIELD(digitSprites);
  RT_FIELD(writtenRens);
  RT_FIELD(writtenSprites);
  RT_FIELD(targetCabinetDoor);
  RT_FIELD(myPopEvent);
  RT_FIELD(openDelay);
  RT_FIELD(solveClip);
  RT_METHOD(ClickDigit);
}

void PopEventSampleSafeCode::DoInit() {
  // Has to run first, as it builds the savers read below.
  InputArrayPassword::DoInit();
  Renewal();
  // The memo reads the code the safe was given (drawn afresh in a speed run).
  std::string code;
  // The separator is left out before the first digit, so 4, 0, 7 becomes "4 - 0 - 7".
  for (auto& a : answerSavers) code += (code.empty() ? "" : " - ") + std::to_string(a.GetValue());
  for (size_t i = 0; i < writtenRens.size() && i < answerSavers.size(); ++i) {
    int v = answerSavers[i].GetValue();
    const auto& pictures = WrittenSprites();
    if (writtenRens[i] && v >= 0 && v < static_cast<int>(pictures.size())) writtenRens[i]->sprite = pictures[v];
  }
  if (LocalizationManager* lm = LocalizationManager::Instance()) lm->SetGlobalVariable("sampleSafeCode", code);
}

void PopEventSampleSafeCode::Renewal() {
  for (size_t i = 0; i < digitRens.size() && i < passwordSavers.size(); ++i) {
    int v = passwordSavers[i].GetValue();
    // A value without a picture leaves the sprite as it was.
    if (digitRens[i] && v >= 0 && v < static_cast<int>(digitSprites.size())) digitRens[i]->sprite = digitSprites[v];
  }
}

void PopEventSampleSafeCode::ClickDigit(int index) {
  // Once solved, the digits stay on the code that opened the safe.
  if (IsSolved()) return;
  PlusSaverOneValue(index);
  // Drawn before the check, so the last digit already shows when solving closes the pop-up.
  Renewal();
  CheckAndSolveAndReward(true);
}

// Restored at start: the safe keeps its own open state, only the lock is lifted.
void PopEventSampleSafeCode::SolveAction(bool withAnimation) {
  CabinetDoor* door = targetCabinetDoor.Get();
  if (door) door->SetUnLockSaverTrue();
  if (!withAnimation) return;
  SoundExtensions::FilterPlay(solveClip);
  // The pop-up is closed before the door's delayed opening is started.
  if (UIManager* ui = UIManager::Instance(); ui && myPopEvent) ui->PopOff(myPopEvent.Get());
  if (door) door->PlayOpenDelay(openDelay);
}
