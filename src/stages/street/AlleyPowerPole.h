#pragma once
// The alley's power pole in the room: its case, the street lamp it feeds and
// the electric shock a bare-handed hero gets from its torn lines.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
class ParticleEmitter;
}  // namespace rt
class PopEventPowerPole;

class AlleyPowerPole : public rt::Component {
  RT_COMPONENT(AlleyPowerPole)
 public:
  rt::Ref<rt::GameObject> caseTrf;
  rt::Ref<PopEventPowerPole> popEventPowerPole;
  bool isShockPlaying = false;  // run time
  rt::Ref<rt::GameObject> ShockWaveChar;
  rt::Ref<rt::SpriteRenderer> whiteEye;
  rt::Ref<rt::ParticleEmitter> smokeParticle;
  std::string shockStr = "ElectricShock";
  rt::AudioClipRef electricShockClip;
  rt::Ref<rt::GameObject> lightObj;
  rt::Ref<rt::GameObject> lampBlackObj;
  float shockCameraX = 63;  // world x the camera pans to, to show the lamp

  void PlayPowerPoleAnimation();
  // Lights the lamp for good: a flicker still running is stopped first, so
  // it cannot darken the lamp just lit.
  void LightOn();
  void LightOff();
  void LightOnOffAnimation(float gapTime, int count);
  void SetCaseOpen();
  bool IsLampLit() const;

 private:
  void SetLamp(bool on);
  rt::Routine ShockCor();
  rt::Routine FlickerCor(float gapTime, int count);
  rt::RoutineHandle flickerCor_;
};
