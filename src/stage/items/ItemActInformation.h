/*
 * Describes one action of an item, where the type decides which of the other fields are used.
 */
#pragma once
// One action a held item offers on the item-action panel.
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"

class BuildObject;

struct ItemActInformation {
  enum class ItemActType { Build = 0, BuildDrop = 1, CustomEvent = 2 };

  ItemActType myItemActType = ItemActType::Build;
  // Read for Build and BuildDrop.
  rt::Ref<BuildObject> targetBuildObject;
  // Shown on the button for CustomEvent.
  rt::SpritePtr customIcon;
  // Invoked for CustomEvent.
  rt::SceneAction customCallEvent;

  static void RtReflect(rt::TypeBuilder<ItemActInformation>& b);
};

RT_ENUM_NAMES(ItemActInformation::ItemActType, "Build", "BuildDrop", "CustomEvent")
