#pragma once
// The mask interaction its particle drawer is meant to use, set in the scene.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt { class ParticleEmitter; }

class ParticleInTheMask : public rt::Component {
  RT_COMPONENT(ParticleInTheMask)
 public:
  // 0 none, 1 visible inside the mask, 2 visible outside it. The runtime's
  // particles draw without sprite masks, so the value is only kept (there is
  // nothing to apply it to each frame).
  int maskInteraction = 0;
  rt::Ref<rt::ParticleEmitter> myParticle;  // run time
  void Awake() override;
};
