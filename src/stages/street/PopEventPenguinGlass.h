#pragma once
// The glass case on the end wall: its only effect is the break.
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"

namespace rt {
class ParticleEmitter;
}

class PopEventPenguinGlass : public rt::Component {
  RT_COMPONENT(PopEventPenguinGlass)
 public:
  rt::Ref<rt::ParticleEmitter> breakParticle;
  rt::AudioClipRef breakClip;

  void PlayBreakAnimation();
};
