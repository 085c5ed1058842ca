#pragma once
// World-space shapes of colliders and queries, and the overlap tests between them.
// Point tests include the boundary; area tests need a shared area (shapes that
// only touch do not overlap), so a body resting against a wall is not inside it.
#include "engine/core/math.h"

namespace rt {

struct Shape2D {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center;
  Vec2 half;           // box half extents (before `angle`)
  float radius = 0;    // circle
  float angle = 0;     // box turn about z in degrees (query boxes only; colliders stay axis-aligned)

  static Shape2D Box(Vec2 center, Vec2 size, float angleDeg = 0) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    s.half = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    s.angle = angleDeg;
    return s;
  }
  static Shape2D Circle(Vec2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
  }
  // Axis-aligned bounds (lower-left x, y; width, height).
  Rect Bounds() const;
};

bool ShapeContains(const Shape2D& s, Vec2 point);
bool ShapesOverlap(const Shape2D& a, const Shape2D& b);

}  // namespace rt
