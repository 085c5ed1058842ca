#pragma once
// A pooled particle burst: shown at a point and played; hands itself back when
// the effect has stopped.
#include "core/PoolObjectBase.h"
#include "engine/core/math.h"
#include "engine/render/particles.h"

class ParticlePool : public PoolObjectBase {
  RT_COMPONENT(ParticlePool)
 public:
  rt::Ref<rt::ParticleEmitter> myParticleSystem;
  // Without an emitter the burst counts as stopped after this many seconds.
  float fallbackLifetime = 1.0f;

  void ActiveObject(rt::Vec2 position);
  // Editing aid: fills myObj, myTrf and myParticleSystem from its own object.
  void DoCaching();
  // The effect's stop callback.
  void OnParticleSystemStopped();

  void Awake() override;
  void OnDestroy() override;

 private:
  rt::Routine StopAfter(float seconds);
  rt::Ref<rt::ParticleEmitter> subscribed_;
};
