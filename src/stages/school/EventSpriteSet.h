#pragma once
// How one costume piece looks: in the close-up and in the room.
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"

struct EventSpriteSet {
  rt::SpritePtr eventSprite;
  rt::SpritePtr fieldSprite;
  static void RtReflect(rt::TypeBuilder<EventSpriteSet>& b);
};
