/*
 * Checks a cursor that walks a polyline by arc length. SetPath supplies the points, the distance
 * setters and MoveToClosestPoint move the cursor, and position, tangent and the rest of the path
 * are read from where it stands. SetDistance keeps a value outside the path as written, while the
 * position is clamped to the ends. With fewer than two points the interpolator is invalid, and
 * queries return zero or nothing.
 */
#include "engine/nav/path_interpolator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/nav/nav_test_util.h"

namespace rt {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// An L: 10 right, then 10 up.
class InterpolatorTest : public ::testing::Test {
 protected:
  InterpolatorTest() { it.SetPath({{0, 0}, {10, 0}, {10, 10}}); }
  PathInterpolator it;
};

TEST_F(InterpolatorTest, StartsAtTheFirstPoint) {
  ASSERT_TRUE(it.Valid());
  EXPECT_EQ(it.Distance(), 0);
  EXPECT_FLOAT_EQ(it.TotalDistance(), 20);
  EXPECT_FLOAT_EQ(it.RemainingDistance(), 20);
  ExpectNear(it.Position(), {0, 0});
  // The tangent is the whole segment vector, not a unit vector.
  ExpectNear(it.Tangent(), {10, 0});
  ExpectNear(it.EndPoint(), {10, 10});
}

TEST_F(InterpolatorTest, PositionTangentAndRemainingByDistance) {
  struct Case { float distance; Vec3 position; Vec3 tangent; float remaining; };
  const Case cases[] = {
      {5, {5, 0}, {10, 0}, 15},
      {10, {10, 0}, {10, 0}, 10},    // a corner still belongs to the segment before it
      {10.5f, {10, 0.5f}, {0, 10}, 9.5f},
      {15, {10, 5}, {0, 10}, 5},
      {20, {10, 10}, {0, 10}, 0},
      {25, {10, 10}, {0, 10}, -5},   // past the end: clamped position, negative remaining
      {-3, {0, 0}, {10, 0}, 23},     // behind the start
      {2, {2, 0}, {10, 0}, 18},      // and back again
  };
  // The cases share one interpolator and run in order, so the steps from 25 to -3 and on to 2 also
  // test moving backwards.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    it.SetDistance(c.distance);
    EXPECT_FLOAT_EQ(it.Distance(), c.distance);
    ExpectNear(it.Position(), c.position);
    ExpectNear(it.Tangent(), c.tangent);
    EXPECT_NEAR(it.RemainingDistance(), c.remaining, 1e-4f);
  }
}

TEST_F(InterpolatorTest, WritingTheRemainingDistance) {
  // 20 - 4 = 16, which is 6 up the second segment.
  it.SetRemainingDistance(4);
  EXPECT_FLOAT_EQ(it.Distance(), 16);
  ExpectNear(it.Position(), {10, 6});
  it.SetRemainingDistance(30);  // more than the path: back to the start, not behind it
  EXPECT_EQ(it.Distance(), 0);
  // The upper side is not clamped: 20 + 2 = 22, past the end.
  it.SetRemainingDistance(-2);
  EXPECT_FLOAT_EQ(it.Distance(), 22);
}

TEST_F(InterpolatorTest, MovesToTheClosestPoint) {
  struct Case { Vec3 point; float distance; Vec3 position; };
  const Case cases[] = {
      {{5, -4}, 5, {5, 0}},
      {{12, 3}, 13, {10, 3}},
      {{-5, -5}, 0, {0, 0}},
      {{20, 20}, 20, {10, 10}},
      {{10, 0}, 10, {10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    it.SetDistance(17);  // from anywhere
    it.MoveToClosestPoint(c.point);
    EXPECT_NEAR(it.Distance(), c.distance, 1e-4f);
    ExpectNear(it.Position(), c.position);
  }
}

TEST(Interpolator, ClosestPointTieGoesToTheEarlierSegment) {
  PathInterpolator it;
  it.SetPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}});  // a U around (5, 5)
  // The three sides are all 5 away, touched at distances 5, 15 and 25; the first must win.
  it.MoveToClosestPoint({5, 5});
  EXPECT_NEAR(it.Distance(), 5, 1e-4f);
  EXPECT_EQ(it.SegmentIndex(), 0);
}

TEST_F(InterpolatorTest, RemainingPathStartsAtThePosition) {
  std::vector<Vec3> out{{99, 99}};  // appended to, not cleared
  // At 15 the corner at 10 is already behind, so just the position and the end point are appended.
  it.SetDistance(15);
  it.GetRemainingPath(out);
  ASSERT_EQ(out.size(), 3u);
  ExpectNear(out[1], {10, 5});
  ExpectNear(out[2], {10, 10});
  out.clear();
  it.SetDistance(0);
  it.GetRemainingPath(out);
  EXPECT_EQ(out, (std::vector<Vec3>{{0, 0}, {10, 0}, {10, 10}}));
}

TEST(Interpolator, ZeroLengthPathsAndSegments) {
  PathInterpolator it;
  it.SetPath({{3, 3}, {3, 3}});
  ASSERT_TRUE(it.Valid());
  EXPECT_EQ(it.RemainingDistance(), 0);
  ExpectNear(it.Position(), {3, 3});
  ExpectNear(it.Tangent(), {0, 0});

  // The doubled first point adds no length, so distance 1 must fall in the second segment and take
  // its tangent, not a zero one.
  it.SetPath({{0, 0}, {0, 0}, {4, 0}});
  EXPECT_FLOAT_EQ(it.TotalDistance(), 4);
  it.SetDistance(1);
  ExpectNear(it.Position(), {1, 0});
  ExpectNear(it.Tangent(), {4, 0});
}

TEST(Interpolator, NoPath) {
  PathInterpolator it;
  EXPECT_FALSE(it.Valid());
  ExpectNear(it.Position(), {});
  EXPECT_EQ(it.RemainingDistance(), 0);
  it.SetDistance(5);
  it.MoveToClosestPoint({1, 1});
  std::vector<Vec3> out;
  it.GetRemainingPath(out);
  EXPECT_TRUE(out.empty());

  // A valid path goes in first to show that the rejected one-point path also drops the old one.
  it.SetPath({{0, 0}, {1, 0}});
  LogCapture log;
  it.SetPath({{4, 4}});
  EXPECT_FALSE(it.Valid());
  EXPECT_TRUE(log.Contains("at least 2 points"));
  it.SetPath({{0, 0}, {1, 0}});
  it.ClearPath();
  EXPECT_FALSE(it.Valid());
}

}  // namespace
}  // namespace rt
