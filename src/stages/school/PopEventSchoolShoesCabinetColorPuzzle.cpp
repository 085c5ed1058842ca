#include "stages/school/PopEventSchoolShoesCabinetColorPuzzle.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/render/sprite_renderer.h"
#include "stages/school/SchoolLines.h"
#include "stages/school/SchoolPopHelpers.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/touch/ButtonObject.h"

RT_REGISTER(PopEventSchoolShoesCabinetColorPuzzle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(puzzleDoor);
  RT_FIELD(pressButtons);
  RT_FIELD(pressShowTime);
  RT_FIELD(pressLamps);
  RT_METHOD(ClickButton);
  RT_METHOD(RattleDoor);
}

void PopEventSchoolShoesCabinetColorPuzzle::DoInit() {
  InputArrayPassword::DoInit();
  ShowPressRow();
}

void PopEventSchoolShoesCabinetColorPuzzle::ShowPressRow() {
  for (size_t i = 0; i < pressLamps.size(); ++i) {
    rt::SpriteRenderer* lamp = pressLamps[i].Get();
    if (!lamp) continue;
    int colour = i < passwordSavers.size() ? passwordSavers[i].GetValue() : -1;
    ButtonObject* button =
        colour >= 0 && colour < static_cast<int>(pressButtons.size()) ? pressButtons[static_cast<size_t>(colour)].Get() : nullptr;
    bool on = button && button->upSprite;
    if (on) lamp->sprite = button->upSprite;
    if (lamp->Enabled() != on) lamp->SetEnabled(on);
  }
}

void PopEventSchoolShoesCabinetColorPuzzle::SolveAction(bool withAnimation) {
  CabinetDoor* door = puzzleDoor.Get();
  if (!door) return;
  school_pop::StopRattle(door->gameObject());
  if (withAnimation) door->PlayOpenDelay(0.1f);
  else door->SetOpen();
}

void PopEventSchoolShoesCabinetColorPuzzle::ClickButton(int buttonIndex) {
  if (IsSolved()) {
    school_lines::Say("school_locker_done");
    return;
  }
  ShowPress(buttonIndex);
  // Each press clicks, so a press is heard as well as seen.
  SoundExtensions::PlayCommon(&SoundManager::colorButtonClip);
  PushPassword(buttonIndex);
  ShowPressRow();
  CheckAndSolveAndReward(true);
  // As many presses as the code is long, and wrong: the door answers the try.
  if (!IsSolved() && !passwordSavers.empty() && passwordSavers.front().GetValue() != -1) RattleDoor();
}

void PopEventSchoolShoesCabinetColorPuzzle::RattleDoor() {
  if (IsSolved()) return;
  if (CabinetDoor* door = puzzleDoor.Get()) school_pop::RattleLock(door->gameObject());
}

bool PopEventSchoolShoesCabinetColorPuzzle::IsPressShown(int buttonIndex) const {
  if (buttonIndex < 0 || buttonIndex >= static_cast<int>(pressButtons.size())) return false;
  ButtonObject* button = pressButtons[buttonIndex].Get();
  rt::SpriteRenderer* ren = button ? button->myRen.Get() : nullptr;
  return ren && button->downSprite && ren->sprite == button->downSprite;
}

void PopEventSchoolShoesCabinetColorPuzzle::ShowPress(int buttonIndex) {
  if (buttonIndex < 0 || buttonIndex >= static_cast<int>(pressButtons.size())) return;
  if (pressSerial_.size() < pressButtons.size()) pressSerial_.resize(pressButtons.size(), 0);
  StartRoutine(PressRoutine(buttonIndex, ++pressSerial_[buttonIndex]));
}

// The button's own release puts its up picture back after the click, so the
// pushed picture goes on a frame later; a newer press of the same button
// keeps it down for its own full time.
rt::Routine PopEventSchoolShoesCabinetColorPuzzle::PressRoutine(int buttonIndex, int serial) {
  co_await rt::Frames(1);
  ButtonObject* button = pressButtons[buttonIndex].Get();
  if (!button || !button->myRen || !button->downSprite) co_return;
  button->myRen->sprite = button->downSprite;
  co_await rt::Seconds(pressShowTime);
  button = pressButtons[buttonIndex].Get();
  if (!button || pressSerial_[buttonIndex] != serial || button->isDown) co_return;
  if (button->myRen && button->upSprite) button->myRen->sprite = button->upSprite;
}

// Closed mid-press: the press routine stops with the pop-up, so the buttons
// are put back up here.
void PopEventSchoolShoesCabinetColorPuzzle::OnDisable() {
  for (auto& ref : pressButtons)
    if (ButtonObject* button = ref.Get())
      if (button->myRen && button->upSprite) button->myRen->sprite = button->upSprite;
}
