#pragma once
// One flying coin: hops out of a point, rests, then streams into the coin
// counter's icon, which pulses on arrival.
#include "core/PoolObjectBase.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

class CoinParticle : public PoolObjectBase {
  RT_COMPONENT(CoinParticle)
 public:
  rt::AudioClipRef coinInSoundClip;
  rt::Ref<rt::GameObject> coinTrf;  // the coin picture; hops on its local y

  // Starts one flight; returns the time from now at which it reaches the target.
  float DoJumpAndFly(rt::Vec2 start, rt::Vec2 move, float jumpValue, rt::GameObject* target, float targetDelay);

  // Flight time for a distance in world units at a camera zoom (432 units a second at zoom 1).
  static float FlyingDuration(float distance, float zoom);
  // Time of the hop for a move offset.
  static float MoveTime(rt::Vec2 move) { return move.Length() * 0.015f + 0.2f; }
  // World point of a target: a UI element's place through the camera, else its transform.
  static rt::Vec3 TargetPosition(rt::GameObject* target);

  void LateUpdate() override;

 private:
  static float Zoom();
};
