#pragma once
// Walks a point list by distance. The distance may run past either end (a
// caller may step back behind the start, or overshoot the end); the
// position stays clamped to the path and the remaining distance goes
// negative past the end.
#include <vector>

#include "engine/core/math.h"

namespace rt {

class PathInterpolator {
 public:
  // Copies the points (the buffer is reused) and starts at distance 0. A
  // list of fewer than two points is refused with a logged error and leaves
  // no path.
  void SetPath(const std::vector<Vec3>& points);
  void ClearPath();

  bool Valid() const { return valid_; }
  // The following read as zero without a valid path.
  Vec3 Position() const;
  // Direction of the current segment, not normalised (zero on a
  // zero-length segment).
  Vec3 Tangent() const;
  Vec3 EndPoint() const;
  float TotalDistance() const { return valid_ ? total_ : 0.0f; }

  float Distance() const { return distance_; }
  void SetDistance(float distance);
  float RemainingDistance() const { return valid_ ? total_ - distance_ : 0.0f; }
  // Sets the distance to total - remaining, never below 0.
  void SetRemainingDistance(float remaining);

  // Moves to the point on the path nearest to `point`; the earliest segment
  // wins a tie.
  void MoveToClosestPoint(Vec3 point);

  // Appends the current position, then every point after it.
  void GetRemainingPath(std::vector<Vec3>& out) const;

  int SegmentIndex() const { return segment_; }
  const std::vector<Vec3>& Points() const { return points_; }

 private:
  float SegmentLength(int i) const { return Vec3::Distance(points_[i], points_[i + 1]); }

  std::vector<Vec3> points_;
  bool valid_ = false;
  float total_ = 0;
  float distance_ = 0;
  int segment_ = 0;
  float segmentStart_ = 0;   // distance at the start of the current segment
  float segmentLength_ = 0;
};

}  // namespace rt
