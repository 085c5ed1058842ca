#include "stage/items/ItemActInformation.h"

#include "engine/render/sprite_atlas.h"
#include "stage/build/BuildObject.h"

void ItemActInformation::RtReflect(rt::TypeBuilder<ItemActInformation>& b) {
  b.Field("myItemActType", &ItemActInformation::myItemActType)
      .Field("targetBuildObject", &ItemActInformation::targetBuildObject)
      .Field("customIcon", &ItemActInformation::customIcon)
      .Field("customCallEvent", &ItemActInformation::customCallEvent);
}
