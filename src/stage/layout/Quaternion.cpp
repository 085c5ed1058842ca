/*
 * Builds rotations from angles or directions, turns vectors by them, reads angles back and blends
 * between two of them. Euler is made of three AngleAxis turns, and EulerAngles undoes that same
 * order, so the two must change together. Lengths are tested before dividing by them.
 */
#include "stage/layout/Quaternion.h"

#include <algorithm>

namespace {
rt::Vec3 Cross(rt::Vec3 a, rt::Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
rt::Vec3 Norm3(rt::Vec3 v) {
  float l = v.Length();
  return l > 1e-9f ? v / l : rt::Vec3{};
}
}  // namespace

// Same result as q * v * conjugate(q) with fewer multiplications; it holds only for a unit
// quaternion.
rt::Vec3 Quaternion::Rotate(rt::Vec3 v) const {
  rt::Vec3 u{x, y, z};
  rt::Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
  float l = std::sqrt(Dot(*this, *this));
  // An all-zero quaternion, the default value, has no direction to keep and becomes identity.
  if (l < 1e-9f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Quaternion Quaternion::AngleAxis(float degrees, rt::Vec3 axis) {
  rt::Vec3 a = Norm3(axis);
  float h = degrees * rt::kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(rt::Vec3 d) {
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

rt::Vec3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  // Rotation matrix entries of q for the y * x * z order.
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  // Rounding can push the sine just past 1, where asin would give NaN.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.9999f) {
    ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
  } else {
    // Near 90 degrees of x turn, the y and z turns share one axis and cannot be told apart, so the
    // whole turn goes to y and z is 0.
    ey = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
    ez = 0;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -90 stays -90 here and then becomes 270.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(ex * rt::kRad2Deg), wrap(ey * rt::kRad2Deg), wrap(ez * rt::kRad2Deg)};
}

Quaternion Quaternion::LookRotation(rt::Vec3 forward, rt::Vec3 up) {
  rt::Vec3 f = Norm3(forward);
  if (f.Length() < 1e-6f) return Identity();
  rt::Vec3 r = Cross(up, f);
  if (r.Length() < 1e-6f) {
    // Up parallel to forward: any perpendicular right will do.
    r = Cross(std::fabs(f.x) < 0.9f ? rt::Vec3{1, 0, 0} : rt::Vec3{0, 1, 0}, f);
  }
  r = Norm3(r);
  rt::Vec3 u = Cross(f, r);
  // Matrix columns r, u, f to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a component known to be large enough. A half turn about y
  // has diagonal -1, 1, -1 and trace -1, so the m11 branch runs with s = 4 and gives (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a0, const Quaternion& b0, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  Quaternion a = a0.IsZero() ? Identity() : a0.Normalized();
  Quaternion b = b0.IsZero() ? Identity() : b0.Normalized();
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b makes the blend take the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) is close to 0 and would spoil the division below, so a
  // straight blend, normalized again, stands in.
  if (d > 0.9995f) {
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}
