#pragma once
// The per-direction entry of the data dictionary.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

struct DirInformation {
  rt::Vec2 v2;

  static void RtReflect(rt::TypeBuilder<DirInformation>& b) { RT_FIELD(v2); }
};
