#pragma once
// A global saved flag under one fixed key.
#include "core/SaverTypes.h"

struct BoolSaver : GlobalSaver<BoolSaver, bool> {
  using GlobalSaver::GlobalSaver;
};
