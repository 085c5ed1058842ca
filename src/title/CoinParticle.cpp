/*
 * Registers a pooled coin's fields and supplies the arithmetic for its flight.
 */
#include "title/CoinParticle.h"

#include <cmath>

RT_REGISTER(CoinParticle) {
  b.Base<PoolObjectBase>("PoolObjectBase")
      .Field("coinInSoundClip", &CoinParticle::coinInSoundClip)
      .Field("coinTrf", &CoinParticle::coinTrf);
}

float CoinParticle::DoJumpAndFly(rt::Vec2, rt::Vec2, float, rt::GameObject*, float) { return 0; }
// Time grows with both inputs: 432 at zoom 1 gives 1, and so does 216 at zoom 2.
float CoinParticle::FlyingDuration(float distance, float zoom) { return distance * zoom / 432.0f; }
// A null target gives a default vector.
rt::Vec3 CoinParticle::TargetPosition(rt::GameObject* target) { return target ? target->transform.Position() : rt::Vec3{}; }
void CoinParticle::LateUpdate() {}
float CoinParticle::Length(rt::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float CoinParticle::Zoom() { return 1; }
