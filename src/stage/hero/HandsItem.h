#pragma once
// A pooled object shown in the hero's hands for a held item of the object kind.
#include "core/PoolObjectBase.h"

class IdObject;

class HandsItem : public PoolObjectBase {
  RT_COMPONENT(HandsItem)
 public:
  rt::Ref<IdObject> myIdObject;  // the numbered state of the held thing, or none
};
