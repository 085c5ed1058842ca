#pragma once
// An int saved per stage for one numbered placed object.
#include "core/SaverTypes.h"

struct IntStageIdSaver : StageIdSaver<IntStageIdSaver, int> {
  using StageIdSaver::StageIdSaver;
};
