/*
 * Registers the three parts of an item action: its type, its own icon and the event to call, so
 * the action can be loaded as a value.
 */
#include "stage/ItemActInformation.h"

#include "engine/render/sprite_atlas.h"

void ItemActInformation::RtReflect(rt::TypeBuilder<ItemActInformation>& b) {
  b.Field("myItemActType", &ItemActInformation::myItemActType)
      .Field("customIcon", &ItemActInformation::customIcon)
      .Field("customCallEvent", &ItemActInformation::customCallEvent);
}
