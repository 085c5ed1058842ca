#pragma once
// Keeps a drawing-order group in step with its sprite's order, after each frame's updates.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
class SortingGroup;
}  // namespace rt

class ItemVisualOrderSetter : public rt::Component {
  RT_COMPONENT(ItemVisualOrderSetter)
 public:
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Ref<rt::SortingGroup> orderGroup;
  void LateUpdate() override;
};
