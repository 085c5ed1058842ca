#pragma once
// A global saved text under one fixed key.
#include "core/SaverTypes.h"

struct StringSaver : GlobalSaver<StringSaver, std::string> {
  using GlobalSaver::GlobalSaver;
  std::string MakeString() { return GetValue(); }
};
