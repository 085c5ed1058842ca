#pragma once
// An axis-aligned box by centre and full size.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

struct BoxInformation {
  rt::Vec2 center;
  rt::Vec2 size;

  // v = (-1, -1) is the lower-left corner, (1, 1) the upper-right.
  rt::Vec2 GetPointPosition(rt::Vec2 v) const;
  rt::Vec2 GetRandomPoint() const;
  // Size is negative on an axis where the boxes do not meet.
  static BoxInformation GetOverlapBox(const BoxInformation& box1, const BoxInformation& box2);
  static BoxInformation GetOverlapBox(rt::Vec2 position1, const BoxInformation& box1, rt::Vec2 position2,
                                      const BoxInformation& box2);
  // Touching edges count as overlapping.
  static bool GetIsOverlap(rt::Vec2 position1, const BoxInformation& box1, rt::Vec2 position2,
                           const BoxInformation& box2);

  static void RtReflect(rt::TypeBuilder<BoxInformation>& b) {
    RT_FIELD(center);
    RT_FIELD(size);
  }
};
