#pragma once
// Holds references to its own object's parts for scripts; no behaviour.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt { class Collider2D; }

class AllRounder : public rt::Component {
  RT_COMPONENT(AllRounder)
 public:
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::Collider2D> myCol;
};
