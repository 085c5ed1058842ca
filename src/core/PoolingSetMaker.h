#pragma once
// An empty marker component.
#include "engine/scene/reflect.h"

class PoolingSetMaker : public rt::Component {
  RT_COMPONENT(PoolingSetMaker)
};
