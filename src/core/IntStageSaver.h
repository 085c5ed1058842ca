#pragma once
// An int saved per stage (and play mode).
#include "core/SaverTypes.h"

struct IntStageSaver : StageSaver<IntStageSaver, int> {
  using StageSaver::StageSaver;
  void PlusValue(int d) {
    CheckInit();
    SetValue(nowValue + d);
  }
};
