#pragma once
// The hallway's colour locker: two buttons (white 0, green 1); the latest
// presses, as many as the code is long, must match the rope pair's jumps.
#include "stage/popups/InputArrayPassword.h"

class CabinetDoor;

class PopEventSchoolShoesCabinetColorPuzzle : public InputArrayPassword {
  RT_COMPONENT(PopEventSchoolShoesCabinetColorPuzzle)
 public:
  rt::Ref<CabinetDoor> puzzleDoor;

  void SolveAction(bool withAnimation) override;
  void ClickButton(int buttonIndex);
};
