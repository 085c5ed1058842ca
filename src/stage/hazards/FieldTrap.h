#pragma once
// A trap on the field: when the hero's body enters its trigger area it looks
// at what the hero holds. The base does nothing with it.
#include "engine/physics/collider.h"
#include "engine/scene/reflect.h"

class ItemInformation;

class FieldTrap : public rt::Component, public rt::TriggerListener {
  RT_COMPONENT(FieldTrap)
 public:
  virtual void ItemCheck(ItemInformation* held) { (void)held; }
  void OnTriggerEnter2D(rt::Collider2D* other) override;

  // True for the hero's own body collider (other bodies walk over traps).
  static bool IsHeroBody(const rt::Collider2D* c);
};
