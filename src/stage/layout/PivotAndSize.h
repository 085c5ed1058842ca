#pragma once
// Offset and size of a marker drawn over an object.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

struct PivotAndSize {
  rt::Vec3 pivot{0, 0, 0};
  rt::Vec3 size{18, 18, 0};

  static void RtReflect(rt::TypeBuilder<PivotAndSize>& b) {
    RT_FIELD(pivot);
    RT_FIELD(size);
  }
};
