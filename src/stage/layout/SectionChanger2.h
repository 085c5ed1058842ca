#pragma once
// A passage marker that does nothing when tapped.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class SectionChanger2 : public rt::Component {
  RT_COMPONENT(SectionChanger2)
 public:
  void TouchThis(rt::Vec2 touchPosition) { (void)touchPosition; }
};
