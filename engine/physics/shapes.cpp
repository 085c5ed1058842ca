/*
 * Decides whether boxes and circles overlap each other or contain a point. ShapesOverlap picks the
 * test by the two kinds: separating axes for two boxes, the nearest box point for a box and a
 * circle, the distance of centres for two circles. The area tests shrink the reach by kEps so that
 * touching fails, while the box point test widens it so that the edge passes.
 */
#include "engine/physics/shapes.h"

#include <cmath>

namespace rt {

namespace {

// Overlaps shorter than this count as touching: float noise on shared edges
// must not turn neighbours into overlaps.
constexpr float kEps = 1e-4f;

struct Frame {
  Vec2 ax{1, 0}, ay{0, 1};
};

Frame AxesOf(const Shape2D& s) {
  Frame f;
  if (s.kind == Shape2D::Kind::Box && s.angle != 0) {
    float a = s.angle * kDeg2Rad;
    f.ax = {std::cos(a), std::sin(a)};
    f.ay = {-std::sin(a), std::cos(a)};
  }
  return f;
}

// Point in the box's own frame (centre at origin, axes along its sides).
Vec2 ToLocal(const Shape2D& box, Vec2 p) {
  Frame f = AxesOf(box);
  Vec2 d = p - box.center;
  return {Vec2::Dot(d, f.ax), Vec2::Dot(d, f.ay)};
}

// Half the length of the box's shadow on a unit `axis`: half extents (2, 1) give 2 on x unturned,
// and 1 after a 90 degree turn.
float ProjectRadius(const Shape2D& box, Vec2 axis) {
  Frame f = AxesOf(box);
  return box.half.x * std::fabs(Vec2::Dot(f.ax, axis)) + box.half.y * std::fabs(Vec2::Dot(f.ay, axis));
}

bool BoxBox(const Shape2D& a, const Shape2D& b) {
  Frame fa = AxesOf(a), fb = AxesOf(b);
  Vec2 axes[4] = {fa.ax, fa.ay, fb.ax, fb.ay};
  Vec2 d = b.center - a.center;
  for (Vec2 axis : axes) {
    float dist = std::fabs(Vec2::Dot(d, axis));
    // One axis with a gap proves the boxes apart. With half widths of 1 and centres 2 apart, 2 >=
    // 1.9999 ends the test.
    if (dist >= ProjectRadius(a, axis) + ProjectRadius(b, axis) - kEps) return false;
  }
  return true;
}

bool BoxCircle(const Shape2D& box, const Shape2D& c) {
  Vec2 p = ToLocal(box, c.center);
  Vec2 q{std::clamp(p.x, -box.half.x, box.half.x), std::clamp(p.y, -box.half.y, box.half.y)};
  if (p == q) return true;  // centre inside the box
  float r = c.radius - kEps;
  // Without the r > 0 check, a negative r would square to a positive limit.
  return r > 0 && (p - q).SqrLength() < r * r;
}

}  // namespace

Rect Shape2D::Bounds() const {
  if (kind == Kind::Circle) return {center.x - radius, center.y - radius, radius * 2, radius * 2};
  Vec2 e{ProjectRadius(*this, {1, 0}), ProjectRadius(*this, {0, 1})};
  return {center.x - e.x, center.y - e.y, e.x * 2, e.y * 2};
}

bool ShapeContains(const Shape2D& s, Vec2 point) {
  if (s.kind == Shape2D::Kind::Circle) return (point - s.center).SqrLength() <= s.radius * s.radius;
  Vec2 p = ToLocal(s, point);
  return std::fabs(p.x) <= s.half.x + kEps && std::fabs(p.y) <= s.half.y + kEps;
}

bool ShapesOverlap(const Shape2D& a, const Shape2D& b) {
  using K = Shape2D::Kind;
  if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
  if (a.kind == K::Box) return BoxCircle(a, b);
  if (b.kind == K::Box) return BoxCircle(b, a);
  float r = a.radius + b.radius - kEps;
  return r > 0 && (a.center - b.center).SqrLength() < r * r;
}

}  // namespace rt
