#pragma once
// A box that blocks the hero, placed by section changes.
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class MoveBlocker : public rt::Component {
  RT_COMPONENT(MoveBlocker)
 public:
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::BoxCollider2D> myCol;
  bool isOn = false;

  void MoveBlockerOn(rt::Vec2 position);
  void MoveBlockerOff();
};
