#pragma once
// 2D colliders: boxes and circles on scene objects, for overlap queries and triggers.
//
// A collider's world shape follows its object's transform: the offset is mapped
// through the transform (so mirroring and turning move it), the size is scaled
// by the lossy scale. Turning about z does not turn the shape itself: collider
// boxes stay axis-aligned, which is all a tile game needs.
#include <cstddef>
#include <cstdint>

#include "engine/physics/shapes.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

namespace rt {

class Collider2D;
class Rigidbody2D;

// Components that want trigger callbacks derive from this as well as from
// rt::Component. Callbacks reach every listener on the collider's object (and on
// its body's object, when the body sits on a parent), enabled or not.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

class Collider2D : public Component {
  RT_COMPONENT(Collider2D)
 public:
  Collider2D();
  ~Collider2D() override;

  Vec2 offset;
  bool isTrigger = false;

  // Code-side listeners, called with the other collider after the components' callbacks.
  Event<Collider2D*> onTriggerEnter;
  Event<Collider2D*> onTriggerExit;

  virtual Shape2D WorldShape() const = 0;
  Rect Bounds() const { return WorldShape().Bounds(); }
  Vec2 WorldCenter() const;
  int Layer() const;
  // The body on this object or the nearest parent that has one.
  Rigidbody2D* AttachedRigidbody() const;
  // Takes part in queries and triggers: enabled, on an active object.
  bool IsLive() const;

  bool OverlapPoint(Vec2 point) const { return ShapeContains(WorldShape(), point); }
  bool Overlaps(const Collider2D& other) const { return ShapesOverlap(WorldShape(), other.WorldShape()); }

  // Creation order: the tie-break of every query and the order of trigger callbacks.
  uint64_t CreationIndex() const { return creation_; }

  void OnDisable() override;

 private:
  friend void physics_detail_SetSlot(Collider2D*, size_t);
  friend size_t physics_detail_Slot(const Collider2D*);
  uint64_t creation_;
  size_t slot_ = 0;  // place in the physics list, so removal needs no search
  // The body lookup, redone only when components or parents changed.
  mutable uint64_t bodyVersion_ = 0;
  mutable Rigidbody2D* body_ = nullptr;
};
void physics_detail_SetSlot(Collider2D* c, size_t slot);
size_t physics_detail_Slot(const Collider2D* c);

class BoxCollider2D : public Collider2D {
  RT_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  Shape2D WorldShape() const override;
};

class CircleCollider2D : public Collider2D {
  RT_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;
  // Scaled by the larger of the two lossy scale axes.
  float WorldRadius() const;
  Shape2D WorldShape() const override;
};

}  // namespace rt
