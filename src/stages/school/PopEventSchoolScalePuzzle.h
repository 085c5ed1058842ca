#pragma once
// The lab's scales: animals stand on item plates; the right animal on each
// scale (as the poster shows) opens the scale door, and the animals' weights
// in the poster's order are the number cabinet's code.
#include <vector>

#include "core/DialogueSet2.h"
#include "engine/render/sprite.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class CabinetDoor;
class ItemInformation;
class PopEventSchoolPasswordCabinet;
class PopEventSchoolScale;

class PopEventSchoolScalePuzzle : public InputArrayPassword {
  RT_COMPONENT(PopEventSchoolScalePuzzle)
 public:
  struct ScalePuzzleInformation {
    rt::Ref<ItemInformation> myItemInformation;
    rt::SpritePtr fieldAnimalSprite;
    rt::SpritePtr hintAnimalSprite;
    int myWeight = 0;
    static void RtReflect(rt::TypeBuilder<ScalePuzzleInformation>& b);
  };

  rt::Ref<PopEventSchoolPasswordCabinet> popEventSchoolPasswordCabinet;
  std::vector<ScalePuzzleInformation> scalePuzzleInformations;
  std::vector<rt::Ref<PopEventSchoolScale>> popEventSchoolScales;
  std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
  rt::Ref<CabinetDoor> solveDoor;
  // Said as the cupboard opens, so the plate inside is not missed.
  DialogueSet2 solvedDialogueSet;
  bool isSetUp = false;  // run time: this load's start has run

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  int GetPasswordByItem(ItemInformation* item);
  ScalePuzzleInformation* GetInfoByItem(ItemInformation* item);
  ItemInformation* GetItemByPassword(int index);
  void SetPasswords();
  void ScaleItemChangeEvent();
  void SetItemSetterActive(bool b);
  // The cabinet's answer i := the weight of the animal of answer i. Weights the
  // cabinet's wheels cannot show are refused (a load error naming both).
  void WriteCabinetAnswers();
  // The animal entry of answer i (an index out of range reads as entry 0).
  int AnswerAnimal(int i);
};
