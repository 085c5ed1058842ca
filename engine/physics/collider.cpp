/*
 * Enters each collider in the physics list for as long as it exists and works out its world shape
 * from the transform whenever asked. Only the body lookup is cached.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace rt {

Collider2D::Collider2D() : creation_(physics_detail::NextCreationIndex()) {
  physics_detail::AddCollider(this);
  Physics2D::EnsureSystem();
}

Collider2D::~Collider2D() {
  // No exit callbacks here: the box or circle part is already destroyed, so listeners would get
  // half a collider.
  physics_detail::DropPairs(this, false);
  physics_detail::RemoveCollider(this);
}

Vec2 Collider2D::WorldCenter() const {
  if (!gameObject()) return offset;
  return transform().TransformPoint(Vec3(offset)).xy();
}

int Collider2D::Layer() const { return gameObject() ? gameObject()->Layer() : 0; }

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  if (!gameObject()) return nullptr;
  // Asked for every live collider every physics step: a cast down the parents only after a change.
  uint64_t v = World::Get().StructureVersion();
  // A null result is kept too, so a collider without a body does not search again until the
  // version changes.
  if (bodyVersion_ != v) {
    body_ = gameObject()->GetComponentInParent<Rigidbody2D>();
    bodyVersion_ = v;
  }
  return body_;
}

void physics_detail_SetSlot(Collider2D* c, size_t slot) { c->slot_ = slot; }
size_t physics_detail_Slot(const Collider2D* c) { return c->slot_; }

bool Collider2D::IsLive() const { return gameObject() && IsActiveAndEnabled(); }

// Exits go out at once, not on the next step. The pairs are erased before anyone is told, so that
// step does not repeat them.
void Collider2D::OnDisable() { physics_detail::DropPairs(this, true); }

Shape2D BoxCollider2D::WorldShape() const {
  Vec3 s = gameObject() ? transform().LossyScale() : Vec3(1, 1, 1);
  return Shape2D::Box(WorldCenter(), {size.x * s.x, size.y * s.y});
}

float CircleCollider2D::WorldRadius() const {
  Vec3 s = gameObject() ? transform().LossyScale() : Vec3(1, 1, 1);
  // Absolute values keep a mirrored circle's radius positive: 0.5 at scale (-2, 1) gives 1.
  return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

Shape2D CircleCollider2D::WorldShape() const { return Shape2D::Circle(WorldCenter(), WorldRadius()); }

RT_REGISTER(Collider2D) {
  RT_FIELD(offset);
  RT_FIELD(isTrigger);
}

RT_REGISTER(BoxCollider2D) {
  b.Base<Collider2D>();
  RT_FIELD(size);
}

RT_REGISTER(CircleCollider2D) {
  b.Base<Collider2D>();
  RT_FIELD(radius);
}

}  // namespace rt
