#pragma once
// Kinematic 2D bodies. The game moves bodies itself (walking, knockback); the
// physics step only applies those moves and finds the triggers they enter.
#include <optional>

#include "engine/scene/reflect.h"

namespace rt {

class Rigidbody2D : public Component {
  RT_COMPONENT(Rigidbody2D)
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  // Units per second, applied each physics step while no MovePosition is pending.
  Vec2 velocity;

  Vec2 Position() const;
  // Teleports at once (the same as writing the transform).
  void SetPosition(Vec2 p);
  // Moves the body at the next physics step; the last call before the step wins.
  void MovePosition(Vec2 p);
  bool HasPendingMove() const { return pending_.has_value(); }

  // Applies the pending move or the velocity; the physics step calls this.
  void ApplyStep(float dt);

 private:
  std::optional<Vec2> pending_;
};

}  // namespace rt
