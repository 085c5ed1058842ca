/*
 * Copies the sprite's sorting order onto the group in LateUpdate, and does nothing while either
 * reference is missing.
 */
#include "core/ItemVisualOrderSetter.h"

#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"

void ItemVisualOrderSetter::LateUpdate() {
  rt::SpriteRenderer* ren = myRen.Get();
  rt::SortingGroup* group = orderGroup.Get();
  if (ren && group) group->sortingOrder = ren->sortingOrder;
}

RT_REGISTER(ItemVisualOrderSetter) {
  RT_FIELD(myRen);
  RT_FIELD(orderGroup);
}
