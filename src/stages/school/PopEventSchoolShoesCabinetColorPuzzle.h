#pragma once
// The hallway's colour locker: two buttons (white 0, green 1); the latest
// presses, as many as the code is long, must match the rope pair's jumps.
#include <vector>

#include "engine/routine/routine.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt
class ButtonObject;
class CabinetDoor;

class PopEventSchoolShoesCabinetColorPuzzle : public InputArrayPassword {
  RT_COMPONENT(PopEventSchoolShoesCabinetColorPuzzle)
 public:
  rt::Ref<CabinetDoor> puzzleDoor;
  // The buttons by colour index: a press keeps its pushed picture a moment,
  // so a quick tap is seen to count (each press also clicks).
  std::vector<rt::Ref<ButtonObject>> pressButtons;
  float pressShowTime = 0.3f;
  // Small copies of the buttons above them, oldest press on the left: the
  // presses that count, so the player sees each press and the row entered.
  std::vector<rt::Ref<rt::SpriteRenderer>> pressLamps;

  void DoInit() override;
  // Lamp i shows the colour of the i-th counted press, or nothing.
  void ShowPressRow();

  void SolveAction(bool withAnimation) override;
  void ClickButton(int buttonIndex);
  // True while the button of `buttonIndex` shows its press (tests read it).
  bool IsPressShown(int buttonIndex) const;
  void OnDisable() override;
  // A wrong try (a full row of presses, wrong) or a tap on the shut door: it rattles while locked.
  void RattleDoor();

 private:
  void ShowPress(int buttonIndex);
  rt::Routine PressRoutine(int buttonIndex, int serial);
  std::vector<int> pressSerial_;
};
