#pragma once
// The subway stage's door: its two halves slide apart before the stage loads.
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
}

class StageListButton;

class StageListButtonSubway : public rt::Component {
  RT_COMPONENT(StageListButtonSubway)
 public:
  rt::Ref<StageListButton> myStageListButton;
  rt::AudioClipRef doorOpenClip;
  rt::Ref<rt::RectTransform> doorLeft;
  rt::Ref<rt::RectTransform> doorRight;
  bool isOpening = false;  // run time: a second tap while the halves open does nothing

  void ClickThis();

 private:
  rt::Routine OpenRoutine();
};
