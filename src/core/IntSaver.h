#pragma once
// A global saved int under one fixed key.
#include "core/SaverTypes.h"

struct IntSaver : GlobalSaver<IntSaver, int> {
  using GlobalSaver::GlobalSaver;
  void PlusValue(int d) { SetValue(GetValue() + d); }
  std::string MakeString() { return std::to_string(GetValue()); }
};
