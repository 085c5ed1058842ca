#pragma once
// The pool of speed-run background labels.
#include "core/PoolingManagerBase.h"

class SpeedRunBackLabelLine : public PoolingManagerBase {
  RT_COMPONENT(SpeedRunBackLabelLine)
};
