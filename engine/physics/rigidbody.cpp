/*
 * Keeps a body's movement for the physics step: ApplyStep turns a target left by MovePosition, or
 * else the velocity, into a transform write that leaves z alone.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics2d.h"

namespace rt {

Rigidbody2D::Rigidbody2D() {
  physics_detail::AddBody(this);
  Physics2D::EnsureSystem();
}

Rigidbody2D::~Rigidbody2D() { physics_detail::RemoveBody(this); }

Vec2 Rigidbody2D::Position() const { return gameObject() ? transform().Position().xy() : Vec2{}; }

void Rigidbody2D::SetPosition(Vec2 p) {
  // A teleport cancels a waiting move, which would otherwise pull the body away at the next step.
  pending_.reset();
  if (!gameObject()) return;
  Vec3 cur = transform().Position();
  transform().SetPosition({p.x, p.y, cur.z});
}

void Rigidbody2D::MovePosition(Vec2 p) { pending_ = p; }

void Rigidbody2D::ApplyStep(float dt) {
  if (!gameObject()) return;
  if (pending_) {
    Vec2 p = *pending_;
    pending_.reset();
    Vec3 cur = transform().Position();
    transform().SetPosition({p.x, p.y, cur.z});
  } else if (velocity.x != 0 || velocity.y != 0) {
    transform().Translate(Vec3(velocity * dt));
  }
}

RT_REGISTER(Rigidbody2D) { RT_FIELD(velocity); }

}  // namespace rt
