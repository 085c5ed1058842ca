#pragma once
// One tile of a scrolling scenery: its box's width is the tile spacing.
#include "core/BoxInformation.h"
#include "core/PoolObjectBase.h"
#include "engine/scene/reflect.h"

class LooperPoolObject : public PoolObjectBase {
  RT_COMPONENT(LooperPoolObject)
 public:
  BoxInformation myBoxInformation;
};
