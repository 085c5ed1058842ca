#include "engine/nav/grid_graph.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "tests/engine/nav/nav_test_util.h"

namespace rt {
namespace {

// A play-area-like graph: tile centres on multiples of 18, 10 x 18 nodes.
GridGraph PlayArea() {
  GridGraph g({{-9 - 4 * 18, -9 - 9 * 18}, 10, 18, 18});
  g.Scan(nullptr);
  return g;
}

TEST(GridGraph, NodeCentresAndRects) {
  GridGraph g = PlayArea();
  EXPECT_EQ(g.NodeCount(), 180);
  const int i = g.Index(4, 9);
  EXPECT_EQ(g.NodeCenter(i), Vec2(0, 0));
  EXPECT_EQ(g.NodeRect(i), (Rect{-9, -9, 18, 18}));
  EXPECT_EQ(g.NodeCenter(g.Index(0, 0)), Vec2(-72, -162));
  EXPECT_EQ(g.Cell(i), (Vec2i{4, 9}));
}

TEST(GridGraph, NearestNodeIsClampedIntoTheGraph) {
  GridGraph g = PlayArea();
  struct Case { Vec3 point; Vec2i cell; Vec3 position; };
  const Case cases[] = {
      {{0, 0}, {4, 9}, {0, 0}},
      {{8.9f, -8.9f}, {4, 9}, {0, 0}},
      {{9, 9}, {5, 10}, {18, 18}},              // shared edges belong up / right
      {{-1000, 0}, {0, 9}, {-72, 0}},           // left of the graph
      {{1000, 1000}, {9, 17}, {90, 144}},       // beyond the top-right corner
      {{30, -5000, 7}, {6, 0}, {36, -162}},     // below; z is not used
      {{1e30f, -1e30f}, {9, 0}, {90, -162}},    // far away must not overflow
  };
  for (const Case& c : cases) {
    NearestNode n = g.GetNearest(c.point);
    ASSERT_TRUE(n.Valid());
    EXPECT_EQ(n.cell, c.cell) << c.point.x << "," << c.point.y;
    EXPECT_EQ(n.position, c.position) << c.point.x << "," << c.point.y;
  }
}

TEST(GridGraph, NearestNodeOfNothing) {
  GridGraph empty;
  EXPECT_FALSE(empty.GetNearest({0, 0}).Valid());
  GridGraph g = PlayArea();
  EXPECT_FALSE(g.GetNearest({std::numeric_limits<float>::quiet_NaN(), 0}).Valid());
  EXPECT_FALSE(g.GetNearest({std::numeric_limits<float>::infinity(), 0}).Valid());
}

TEST(GridGraph, WalkableFlagsFollowTheScan) {
  GridGraph g({{0, 0}, 4, 3, 18});
  EXPECT_FALSE(g.IsScanned());
  EXPECT_FALSE(g.IsWalkable(0));  // nothing is walkable before a scan
  // One obstacle exactly on node (1, 1) and one straddling (2..3, 0).
  g.Scan(BlockedByRects({{18, 18, 18, 18}, {40, 2, 20, 4}}));
  EXPECT_TRUE(g.IsScanned());
  const char* expect[] = {"..##", ".#..", "...."};  // rows from y 0 up
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(g.IsWalkable(x, y), expect[y][x] == '.') << x << "," << y;
  EXPECT_FALSE(g.IsWalkable(-1, 0));
  EXPECT_FALSE(g.IsWalkable(4, 0));

  EXPECT_TRUE(g.IsWalkableAt({9, 9}));
  EXPECT_FALSE(g.IsWalkableAt({27, 27}));
  EXPECT_FALSE(g.IsWalkableAt({-1, 9}));    // outside is never walkable
  EXPECT_FALSE(g.GetNearest({27, 27}).walkable);
  EXPECT_TRUE(g.GetNearest({-50, 9}).walkable);

  g.Scan(nullptr);  // no obstacles any more
  EXPECT_TRUE(g.IsWalkable(1, 1));
}

TEST(GridGraph, NearestWalkablePrefersTheNodeUnderThePoint) {
  NavSystem nav;
  navtest::Build(nav, {
      "...",
      ".#.",
      "...",
  });
  const GridGraph& g = nav.Graph();
  EXPECT_EQ(g.GetNearestWalkable({30, 2}).cell, (Vec2i{1, 0}));
  // From the blocked centre all four orthogonal neighbours are 18 away: lowest index.
  EXPECT_EQ(g.GetNearestWalkable(navtest::Centre(1, 1)).cell, (Vec2i{1, 0}));
  EXPECT_EQ(g.GetNearestWalkable({28, 35}).cell, (Vec2i{1, 2}));
}

TEST(GridGraph, BadSettingsLeaveAnEmptyGraph) {
  const GridGraphSettings bad[] = {
      {{0, 0}, -1, 4, 18},
      {{0, 0}, 4, 4, 0},
      {{0, 0}, 4, 4, std::numeric_limits<float>::quiet_NaN()},
      {{0, 0}, 100000, 100000, 18},
  };
  for (const auto& s : bad) {
    LogCapture log;
    GridGraph g(s);
    EXPECT_EQ(g.NodeCount(), 0);
    EXPECT_TRUE(log.Contains("grid graph settings rejected"));
  }
}

}  // namespace
}  // namespace rt
