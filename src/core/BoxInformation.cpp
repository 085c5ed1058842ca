/*
 * Finds points in a box and the intersection of two boxes. The overloads with positions treat each
 * box's centre as an offset from its position, and GetIsOverlap judges by the sign of the
 * intersection's size.
 */
#include "core/BoxInformation.h"

#include <algorithm>

#include "engine/core/random.h"

rt::Vec2 BoxInformation::GetPointPosition(rt::Vec2 v) const {
  return {center.x + v.x * size.x / 2, center.y + v.y * size.y / 2};
}

rt::Vec2 BoxInformation::GetRandomPoint() const {
  rt::Random& r = rt::Random::Global();
  float rx = r.Range(0.0f, size.x);
  float ry = r.Range(0.0f, size.y);
  return {center.x - size.x / 2 + rx, center.y - size.y / 2 + ry};
}

// Takes the larger low edge and the smaller high edge per axis. Size 4 at centres 0 and 3 spans
// -2..2 and 1..5, giving size 1 at centre 1.5; with the second centre at 5 the size is -1.
BoxInformation BoxInformation::GetOverlapBox(const BoxInformation& a, const BoxInformation& b) {
  rt::Vec2 low{std::max(a.center.x - a.size.x / 2, b.center.x - b.size.x / 2),
               std::max(a.center.y - a.size.y / 2, b.center.y - b.size.y / 2)};
  rt::Vec2 high{std::min(a.center.x + a.size.x / 2, b.center.x + b.size.x / 2),
                std::min(a.center.y + a.size.y / 2, b.center.y + b.size.y / 2)};
  BoxInformation out;
  out.size = high - low;
  out.center = low + out.size / 2;
  return out;
}

BoxInformation BoxInformation::GetOverlapBox(rt::Vec2 position1, const BoxInformation& box1, rt::Vec2 position2,
                                             const BoxInformation& box2) {
  BoxInformation a{box1.center + position1, box1.size};
  BoxInformation b{box2.center + position2, box2.size};
  return GetOverlapBox(a, b);
}

bool BoxInformation::GetIsOverlap(rt::Vec2 position1, const BoxInformation& box1, rt::Vec2 position2,
                                  const BoxInformation& box2) {
  BoxInformation o = GetOverlapBox(position1, box1, position2, box2);
  return o.size.x >= 0 && o.size.y >= 0;
}
