#pragma once
// The lab's number cabinet: digit wheels whose code is written by the scales
// (the weights of the animals in the poster's order).
#include <vector>

#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "stage/popups/InputArrayPassword.h"

class CabinetDoor;
class EventActionGetItem;
class PopEventSchoolPasswordCabinetButton;
class PopEventSchoolScalePuzzle;

class PopEventSchoolPasswordCabinet : public InputArrayPassword {
  RT_COMPONENT(PopEventSchoolPasswordCabinet)
 public:
  std::vector<rt::Ref<PopEventSchoolPasswordCabinetButton>> popEventSchoolPasswordCabinetButtons;
  rt::Ref<CabinetDoor> cabinetDoor;
  // The door opens in the room, under the close-up: a sound and a line say so.
  rt::AudioClipRef solvedClip;
  DialogueSet2 solvedDialogueSet;
  // The handle: pulled on a wrong code it buzzes, shakes the front and says so.
  rt::Ref<rt::GameObject> shakeObj;
  DialogueSet2 wrongDialogueSet;
  // What lies inside: until it is taken the open cabinet's line points at it.
  rt::Ref<EventActionGetItem> insideItem;
  // Run time: set up this load, and the puzzle that writes the code (whichever
  // of the two starts second writes it, so the start order does not matter).
  bool isSetUp = false;
  rt::Ref<PopEventSchoolScalePuzzle> answerFeeder;

  // How long the right number stays in view before the close-up steps aside.
  static constexpr float kSolvedCloseSeconds = 0.6f;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void ClickButton(int index);
  void PullHandle();
  // The cabinet tapped in the room: the dials' close-up until solved; after
  // that the open cabinet says so instead of showing the dials again.
  void OpenFromRoom();
};
