/*
 * Holds the shared icons of the item-action buttons as reflected scene data, with a lookup by
 * action type.
 */
#pragma once
// The standard icons of the item actions.
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/items/ItemActInformation.h"

struct ItemActIconDatabase {
  rt::SpritePtr buildIcon;
  rt::SpritePtr buildDropIcon;
  rt::SpritePtr monkeySymbolsIcon;

  rt::SpritePtr GetIcon(ItemActInformation::ItemActType type) const;

  static void RtReflect(rt::TypeBuilder<ItemActIconDatabase>& b);
};
