#pragma once
// The classroom's potted plant: its leaves must be plucked in the order the
// drawing under the doodle shows; then a ladybird comes out. A reset button
// puts every leaf back until it is solved. An input of -1 is an empty place.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "stage/popups/InputArrayPassword.h"

class PopEvent;
class PopEventResetButton;
class PopEventSchoolPlantLeaf;

class PopEventSchoolPlant : public InputArrayPassword {
  RT_COMPONENT(PopEventSchoolPlant)
 public:
  rt::Ref<PopEvent> myPopEvent;
  std::vector<rt::Ref<PopEventSchoolPlantLeaf>> popEventSchoolPlantLeaves;
  rt::AudioClipRef fallClip;
  rt::Ref<rt::GameObject> bugObj;
  rt::Ref<rt::GameObject> fieldBugObj;
  rt::Ref<PopEventResetButton> resetButton;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void ClickLeaf(PopEventSchoolPlantLeaf* leaf);
  void ClickResetButton();
  void DoReset();
};
