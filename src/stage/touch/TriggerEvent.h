#pragma once
// Raises its event whenever any body enters its trigger area.
#include "engine/physics/collider.h"
#include "engine/scene/reflect.h"

class TriggerEvent : public rt::Component, public rt::TriggerListener {
  RT_COMPONENT(TriggerEvent)
 public:
  rt::SceneAction targetEvent;

  void OnTriggerEnter2D(rt::Collider2D* other) override;
};
