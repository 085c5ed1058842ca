#pragma once
// A flag saved per stage (and play mode).
#include "core/SaverTypes.h"

struct BoolStageSaver : StageSaver<BoolStageSaver, bool> {
  using StageSaver::StageSaver;
};
