#pragma once
// The lab's number cabinet: digit wheels whose code is written by the scales
// (the weights of the animals in the poster's order).
#include <vector>

#include "stage/popups/InputArrayPassword.h"

class CabinetDoor;
class PopEventSchoolPasswordCabinetButton;
class PopEventSchoolScalePuzzle;

class PopEventSchoolPasswordCabinet : public InputArrayPassword {
  RT_COMPONENT(PopEventSchoolPasswordCabinet)
 public:
  std::vector<rt::Ref<PopEventSchoolPasswordCabinetButton>> popEventSchoolPasswordCabinetButtons;
  rt::Ref<CabinetDoor> cabinetDoor;
  // Run time: set up this load, and the puzzle that writes the code (whichever
  // of the two starts second writes it, so the start order does not matter).
  bool isSetUp = false;
  rt::Ref<PopEventSchoolScalePuzzle> answerFeeder;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void ClickButton(int index);
};
