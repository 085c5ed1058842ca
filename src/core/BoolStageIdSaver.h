#pragma once
// A flag saved per stage for one numbered placed object.
#include "core/SaverTypes.h"

struct BoolStageIdSaver : StageIdSaver<BoolStageIdSaver, bool> {
  using StageIdSaver::StageIdSaver;
};
