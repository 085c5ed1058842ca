#pragma once
// A float saved per stage for one numbered placed object.
#include "core/SaverTypes.h"

struct FloatStageIdSaver : StageIdSaver<FloatStageIdSaver, float> {
  using StageIdSaver::StageIdSaver;
};
