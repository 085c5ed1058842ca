/*
 * Turns a distance along a list of points into a position. SetPath measures the path, SetDistance
 * finds the segment holding the distance, and the reading methods work from that segment. The
 * distance itself is not clamped, only the place within the segment.
 */
#include "engine/nav/path_interpolator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace rt {

void PathInterpolator::SetPath(const std::vector<Vec3>& points) {
  if (points.size() < 2) {
    LogError("nav: interpolator needs a path of at least 2 points, got {}", points.size());
    ClearPath();
    return;
  }
  points_.assign(points.begin(), points.end());
  valid_ = true;
  total_ = 0;
  for (int i = 0; i + 1 < static_cast<int>(points_.size()); ++i) total_ += SegmentLength(i);
  distance_ = 0;
  segment_ = 0;
  segmentStart_ = 0;
  segmentLength_ = SegmentLength(0);
}

void PathInterpolator::ClearPath() {
  points_.clear();
  valid_ = false;
  total_ = 0;
  distance_ = 0;
  segment_ = 0;
  segmentStart_ = 0;
  segmentLength_ = 0;
}

Vec3 PathInterpolator::Position() const {
  if (!valid_) return {};
  // For points (0,0,0), (10,0,0), (10,5,0) at distance 12, segment 1 starts at 10 and is 5 long: t
  // is 0.4 and the position (10,2,0). A segment of almost no length gives its start instead of a
  // division by zero.
  const float t = segmentLength_ > 0.0001f ? Clamp01((distance_ - segmentStart_) / segmentLength_) : 0.0f;
  return Vec3::Lerp(points_[segment_], points_[segment_ + 1], t);
}

Vec3 PathInterpolator::Tangent() const {
  if (!valid_) return {};
  return points_[segment_ + 1] - points_[segment_];
}

Vec3 PathInterpolator::EndPoint() const { return valid_ ? points_.back() : Vec3{}; }

void PathInterpolator::SetDistance(float distance) {
  if (!valid_) return;
  distance_ = distance;
  // The last segment starts at the second to last point, so segment_ + 1 is a valid index.
  const int last = static_cast<int>(points_.size()) - 2;
  if (distance_ < segmentStart_ && segment_ > 0) {
    // Walk forward again from the start: the same sums as going forward,
    // so segment boundaries never drift.
    segment_ = 0;
    segmentStart_ = 0;
    segmentLength_ = SegmentLength(0);
  }
  // A distance exactly on a corner does not step forward: walking up to 10 in that example stays
  // on segment 0.
  while (distance_ > segmentStart_ + segmentLength_ && segment_ < last) {
    segmentStart_ += segmentLength_;
    ++segment_;
    segmentLength_ = SegmentLength(segment_);
  }
}

void PathInterpolator::SetRemainingDistance(float remaining) {
  if (!valid_) return;
  // With a total of 15, a remaining distance of 20 gives 0, and -2 gives 17, past the end.
  SetDistance(std::max(0.0f, total_ - remaining));
}

void PathInterpolator::MoveToClosestPoint(Vec3 point) {
  if (!valid_) return;
  float bestDist = 0, bestSq = -1, along = 0;
  for (int i = 0; i + 1 < static_cast<int>(points_.size()); ++i) {
    const Vec3 a = points_[i], ab = points_[i + 1] - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    const Vec3 ap = point - a;
    // Projects the point onto the segment: (4,3,0) against the first segment above gives t 0.4,
    // squared distance 9 and path distance 4.
    const float t = len2 > 0 ? Clamp01((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len2) : 0.0f;
    const Vec3 d = a + ab * t - point;
    const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
    const float len = std::sqrt(len2);
    if (bestSq < 0 || sq < bestSq) {
      bestSq = sq;
      bestDist = along + t * len;
    }
    along += len;
  }
  // Starting over from segment 0 makes a result on a corner land on the earlier segment, wherever
  // the walker was before.
  segment_ = 0;
  segmentStart_ = 0;
  segmentLength_ = SegmentLength(0);
  SetDistance(bestDist);
}

void PathInterpolator::GetRemainingPath(std::vector<Vec3>& out) const {
  if (!valid_) return;
  out.push_back(Position());
  // At least two points are appended; at the end of the path both are the end point.
  for (size_t i = segment_ + 1; i < points_.size(); ++i) out.push_back(points_[i]);
}

}  // namespace rt
