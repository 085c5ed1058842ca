#pragma once
// The broom that sweeps a stage door in the stage list's reset mode.
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class RectTransform;
}

class StageListButton;

class RoomCleanBroom : public rt::Component {
  RT_COMPONENT(RoomCleanBroom)
 public:
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::GameObject> myVisualObj;
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<StageListButton> targetStageListButton;
  rt::Ref<rt::GameObject> myParticle;  // the dust; shown while it plays
  rt::AudioClipRef sweepClip;
  int sweepIndex = 0;
  float inSize = 5;
  bool isActive = false;
  float dustLifetime = 0.5f;  // how long one puff of dust shows

  void SetActive(bool b);
  void MakeDust();
  void PositionChange();
  // Puffs of dust still showing.
  int DustCount() const;

 private:
  rt::Routine HideAfterDust();
  double dustUntil_ = 0;
};
