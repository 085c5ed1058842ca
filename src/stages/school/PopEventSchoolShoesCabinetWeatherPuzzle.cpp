/*
 * Turns taps on the icon wheels into saved password values and opens the cabinet door when the
 * puzzle is solved. A button passes its index to ClickButton, which changes that wheel's saver,
 * lets the button redraw from it and then has the base class check the code. Wheels and hints draw
 * from the same table, so one value picks a wheel icon and the hint icon that belongs to it.
 */
#include "stages/school/PopEventSchoolShoesCabinetWeatherPuzzle.h"

#include "stages/school/SchoolLines.h"

#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stages/school/PopEventSchoolShoesCabinetWeatherPuzzleButton.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolShoesCabinetWeatherPuzzle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(weatherPuzzleInformations);
  RT_FIELD(hintRens);
  RT_FIELD(shoesCabinetWeatherPuzzleButtons);
  RT_FIELD(myCabinetDoor);
  RT_METHOD(ClickButton);
  RT_METHOD(RattleDoor);
}

void PopEventSchoolShoesCabinetWeatherPuzzle::WeatherPuzzleInformation::RtReflect(
    rt::TypeBuilder<WeatherPuzzleInformation>& b) {
  RT_FIELD(weatherIconSprite);
  RT_FIELD(hintIconSprite);
}

PopEventSchoolShoesCabinetWeatherPuzzle::WeatherPuzzleInformation* PopEventSchoolShoesCabinetWeatherPuzzle::InfoAt(
    int value) {
  // An empty table has no entry 0 to fall back to. The result points into the vector, so don't
  // keep it across a change of the vector's size.
  if (weatherPuzzleInformations.empty()) return nullptr;
  int i = school_pop::FitIndex(value, static_cast<int>(weatherPuzzleInformations.size()), 0,
                               "PopEventSchoolShoesCabinetWeatherPuzzle", "icon");
  return &weatherPuzzleInformations[i];
}

void PopEventSchoolShoesCabinetWeatherPuzzle::DoInit() {
  // Indices come before any drawing: SetIcon picks its saver by myIndex, and with the default 0
  // every wheel would show the first value.
  for (size_t i = 0; i < shoesCabinetWeatherPuzzleButtons.size(); ++i)
    if (auto* b = shoesCabinetWeatherPuzzleButtons[i].Get()) b->myIndex = static_cast<int>(i);
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < hintRens.size() && i < answerSavers.size(); ++i) {
    rt::SpriteRenderer* r = hintRens[i].Get();
    if (auto* info = InfoAt(answerSavers[i].GetValue()); r && info) r->sprite = info->hintIconSprite;
  }
  for (auto& b : shoesCabinetWeatherPuzzleButtons)
    if (b) b->SetIcon();
}

void PopEventSchoolShoesCabinetWeatherPuzzle::SolveAction(bool withAnimation) {
  CabinetDoor* door = myCabinetDoor.Get();
  if (!door) return;
  school_pop::StopRattle(door->gameObject());
  if (withAnimation) door->PlayOpenDelay(0.1f);
  else door->SetOpen();
}

void PopEventSchoolShoesCabinetWeatherPuzzle::ClickButton(int index) {
  if (IsSolved()) {
    school_lines::Say("school_locker_done");
    return;
  }
  PlusSaverOneValue(index);
  if (index >= 0 && index < static_cast<int>(shoesCabinetWeatherPuzzleButtons.size()) &&
      shoesCabinetWeatherPuzzleButtons[index])
    shoesCabinetWeatherPuzzleButtons[index]->SetIcon();
  // The check needs the value stored above, and the test below needs its outcome: a tap that
  // solves the code must not rattle the door.
  CheckAndSolveAndReward(true);
  // Every wheel set and still wrong: the door answers the try.
  if (!IsSolved() && dialsTurned_.Turn(index, static_cast<int>(passwordSavers.size()))) RattleDoor();
}

void PopEventSchoolShoesCabinetWeatherPuzzle::RattleDoor() {
  if (IsSolved()) return;
  if (CabinetDoor* door = myCabinetDoor.Get()) school_pop::RattleLock(door->gameObject());
}

void PopEventSchoolShoesCabinetWeatherPuzzle::OnEnable() { dialsTurned_.Clear(); }
