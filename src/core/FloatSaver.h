#pragma once
// A global saved float under one fixed key.
#include "core/SaverTypes.h"

struct FloatSaver : GlobalSaver<FloatSaver, float> {
  using GlobalSaver::GlobalSaver;
  void PlusValue(float d) { SetValue(GetValue() + d); }
};
