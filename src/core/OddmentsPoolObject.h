#pragma once
// A pooled object carrying its cached parts.
#include "core/Oddments.h"
#include "core/PoolObjectBase.h"

class OddmentsPoolObject : public PoolObjectBase {
  RT_COMPONENT(OddmentsPoolObject)
 public:
  rt::Ref<Oddments> myOddments;
};
