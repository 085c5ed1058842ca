#pragma once
// A door that will not open: its shaken picture for a moment, with a push sound.
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

class CabinetDoorObjectShaker : public rt::Component {
  RT_COMPONENT(CabinetDoorObjectShaker)
 public:
  static constexpr float kShakeSeconds = 0.05f;

  rt::Ref<rt::GameObject> closeObject;
  rt::Ref<rt::GameObject> shakeObject;
  rt::AudioClipRef pushClip;

  void DoShake();

 private:
  rt::Routine ShakeRoutine();
  rt::RoutineHandle cor_;
};
