#include "stage/ItemActInformation.h"

void ItemActInformation::RtReflect(rt::TypeBuilder<ItemActInformation>& b) {
  b
      .Field("customCallEvent", &ItemActInformation::customCallEvent);
}

