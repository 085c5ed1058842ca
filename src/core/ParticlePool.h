#pragma once
// A pooled particle burst: shown at a point and played; hands itself back when
// the effect stops.
#include "core/PoolObjectBase.h"
#include "engine/core/math.h"

class ParticlePool : public PoolObjectBase {
  RT_COMPONENT(ParticlePool)
 public:
  // The particle effect comes with the drawing module's emitter; until then the
  // burst lasts `fallbackLifetime` seconds.
  float fallbackLifetime = 1.0f;

  void ActiveObject(rt::Vec2 position);
  // Editing aid: fills myObj and myTrf from its own object.
  void DoCaching();
  // The effect's stop callback.
  void OnParticleSystemStopped();

 private:
  rt::Routine StopAfter(float seconds);
};
