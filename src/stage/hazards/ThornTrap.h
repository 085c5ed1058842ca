#pragma once
// The thorns' trigger area: the hero's body entering it dies (other bodies pass).
#include "engine/physics/collider.h"
#include "engine/scene/reflect.h"

class ThornRoom;

class ThornTrap : public rt::Component, public rt::TriggerListener {
  RT_COMPONENT(ThornTrap)
 public:
  rt::Ref<ThornRoom> thornRoom;

  void OnTriggerEnter2D(rt::Collider2D* other) override;
};
