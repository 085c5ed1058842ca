#pragma once
// Mirrors a particle effect into a second emitter every frame with one tint,
// so the petals can be drawn again over the end panel at its fade.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/particles.h"
#include "engine/scene/reflect.h"

class ParticleCopier : public rt::Component {
  RT_COMPONENT(ParticleCopier)
 public:
  static constexpr int kMaxCopied = 1000;

  rt::Ref<rt::ParticleEmitter> originParticle;
  rt::Ref<rt::ParticleEmitter> copyParticle;
  rt::Color targetColor = rt::Color::White();

  void SetTargetColorAlpha(float alpha);
  // One copy (what LateUpdate does each frame).
  void CopyNow();
  void LateUpdate() override;

 private:
  std::vector<rt::ParticleEmitter::ParticleState> buffer_ = std::vector<rt::ParticleEmitter::ParticleState>(kMaxCopied);
};
