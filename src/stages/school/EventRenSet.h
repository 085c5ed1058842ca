#pragma once
// A piece's two renderers: in the close-up and in the room (either may be absent).
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}
struct EventSpriteSet;

struct EventRenSet {
  rt::Ref<rt::SpriteRenderer> eventRen;
  rt::Ref<rt::SpriteRenderer> fieldRen;

  void SetSprite(const EventSpriteSet& set);
  void SetActive(bool b);
  static void RtReflect(rt::TypeBuilder<EventRenSet>& b);
};
