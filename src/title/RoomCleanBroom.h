#pragma once
// The broom that sweeps a stage door in the stage list's reset mode.
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class ParticleEmitter;
class RectTransform;
}  // namespace rt

class StageListButton;

class RoomCleanBroom : public rt::Component {
  RT_COMPONENT(RoomCleanBroom)
 public:
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::GameObject> myVisualObj;
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<StageListButton> targetStageListButton;
  rt::Ref<rt::ParticleEmitter> myParticle;  // the dust
  rt::AudioClipRef sweepClip;
  int sweepIndex = 0;
  float inSize = 5;
  bool isActive = false;

  void SetActive(bool b);
  void MakeDust();
  void PositionChange();
  // Dust particles still alive.
  int DustCount() const;

 private:
  rt::Routine HideAfterDust();
};
