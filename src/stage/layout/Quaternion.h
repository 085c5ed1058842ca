#pragma once
// Rotations for the path agent's turning (spherical interpolation toward the
// walking direction). Euler angles are degrees, applied z, then x, then y.
#include <cmath>

#include "engine/core/math.h"

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 0;

  static Quaternion Identity() { return {0, 0, 0, 1}; }
  bool IsZero() const { return x == 0 && y == 0 && z == 0 && w == 0; }
  bool operator==(const Quaternion&) const = default;

  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  rt::Vec3 Rotate(rt::Vec3 v) const;

  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  Quaternion Normalized() const;
  static Quaternion AngleAxis(float degrees, rt::Vec3 axis);
  static Quaternion Euler(rt::Vec3 degrees);
  rt::Vec3 EulerAngles() const;
  // Forward (+z) turned onto `forward`, up kept as close to `up` as it can be.
  static Quaternion LookRotation(rt::Vec3 forward, rt::Vec3 up);
  // Spherical interpolation, t clamped to 0..1; the shorter way round.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
};
