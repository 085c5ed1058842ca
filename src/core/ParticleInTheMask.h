#pragma once
// Holds its particle drawer's mask interaction at the value set in the scene.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt { class ParticleEmitter; }

class ParticleInTheMask : public rt::Component {
  RT_COMPONENT(ParticleInTheMask)
 public:
  // 0 none, 1 visible inside the mask, 2 visible outside it.
  int maskInteraction = 0;
  rt::Ref<rt::ParticleEmitter> myParticle;  // run time
  // The runtime's particles draw without sprite masks, so the value is only kept.
  int appliedMaskInteraction = 0;  // run time
  void Awake() override;
  void Update() override;
};
