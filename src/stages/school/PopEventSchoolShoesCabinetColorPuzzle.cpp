#include "stages/school/PopEventSchoolShoesCabinetColorPuzzle.h"

#include "stages/school/SchoolLines.h"

#include "stage/actions/CabinetDoor.h"

RT_REGISTER(PopEventSchoolShoesCabinetColorPuzzle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(puzzleDoor);
  RT_METHOD(ClickButton);
}

void PopEventSchoolShoesCabinetColorPuzzle::SolveAction(bool withAnimation) {
  CabinetDoor* door = puzzleDoor.Get();
  if (!door) return;
  if (withAnimation) door->PlayOpenDelay(0.1f);
  else door->SetOpen();
}

void PopEventSchoolShoesCabinetColorPuzzle::ClickButton(int buttonIndex) {
  if (IsSolved()) {
    school_lines::Say("school_locker_done");
    return;
  }
  PushPassword(buttonIndex);
  CheckAndSolveAndReward(true);
}
