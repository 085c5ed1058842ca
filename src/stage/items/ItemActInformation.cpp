/*
 * Registers an item action's type, build object, icon and event for reflection.
 */
#include "stage/items/ItemActInformation.h"

#include "engine/render/sprite_atlas.h"
#include "stage/build/BuildObject.h"

void ItemActInformation::RtReflect(rt::TypeBuilder<ItemActInformation>& b) {
  RT_FIELD(myItemActType);
  RT_FIELD(targetBuildObject);
  RT_FIELD(customIcon);
  RT_FIELD(customCallEvent);
}
