// Searches through NavSystem::SearchNow: the same code the seekers run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <queue>
#include <random>

#include "engine/nav/nav_system.h"
#include "tests/engine/nav/nav_test_util.h"

namespace rt {
namespace {

using navtest::Build;
using navtest::Centre;
using navtest::Cells;
using Cellv = std::vector<Vec2i>;

// Every step goes to a walkable 8-neighbour and never cuts a corner.
void ExpectValidSteps(const GridGraph& g, const std::vector<int>& nodes) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Vec2i c = g.Cell(nodes[i]);
    ASSERT_TRUE(g.IsWalkable(c.x, c.y)) << "step " << i;
    if (i == 0) continue;
    const Vec2i p = g.Cell(nodes[i - 1]);
    const int dx = c.x - p.x, dy = c.y - p.y;
    ASSERT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx || dy)) << "step " << i;
    if (dx && dy) {
      ASSERT_TRUE(g.IsWalkable(p.x + dx, p.y) && g.IsWalkable(p.x, p.y + dy)) << "corner cut at step " << i;
    }
  }
}

int CostOf(const GridGraph& g, const std::vector<int>& nodes) {
  int cost = 0;
  for (size_t i = 1; i < nodes.size(); ++i) {
    const Vec2i a = g.Cell(nodes[i - 1]), b = g.Cell(nodes[i]);
    cost += (a.x != b.x && a.y != b.y) ? GridSearch::kDiagonalCost : GridSearch::kStraightCost;
  }
  return cost;
}

// Plain Dijkstra under the same movement rules, as a reference.
std::vector<int> ReferenceCosts(const GridGraph& g, int start) {
  std::vector<int> dist(g.NodeCount(), std::numeric_limits<int>::max());
  using QE = std::pair<int, int>;
  std::priority_queue<QE, std::vector<QE>, std::greater<>> q;
  dist[start] = 0;
  q.push({0, start});
  while (!q.empty()) {
    auto [d, n] = q.top();
    q.pop();
    if (d > dist[n]) continue;
    const Vec2i c = g.Cell(n);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dy) continue;
        if (!g.IsWalkable(c.x + dx, c.y + dy)) continue;
        if (dx && dy && (!g.IsWalkable(c.x + dx, c.y) || !g.IsWalkable(c.x, c.y + dy))) continue;
        const int m = g.Index(c.x + dx, c.y + dy);
        const int nd = d + ((dx && dy) ? GridSearch::kDiagonalCost : GridSearch::kStraightCost);
        if (nd < dist[m]) { dist[m] = nd; q.push({nd, m}); }
      }
  }
  return dist;
}

TEST(PathSearch, GoesAroundAWall) {
  NavSystem nav;
  Build(nav, {
      "......",
      "..#...",
      "..#...",
      "..#...",
      "......",
  });
  PathPtr p = nav.SearchNow(Centre(0, 2), Centre(5, 2));
  ASSERT_FALSE(p->Error()) << p->ErrorLog();
  EXPECT_EQ(p->State(), PathState::Returned);
  EXPECT_FALSE(p->IsPartial());
  ExpectValidSteps(nav.Graph(), p->Nodes());
  // Optimal: over the wall's end (the diagonals beside it are corner cuts).
  EXPECT_EQ(CostOf(nav.Graph(), p->Nodes()), 3 * GridSearch::kDiagonalCost + 3 * GridSearch::kStraightCost);
  EXPECT_EQ(p->Nodes().front(), nav.Graph().Index(0, 2));
  EXPECT_EQ(p->Nodes().back(), nav.Graph().Index(5, 2));
}

TEST(PathSearch, NeverCutsACorner) {
  NavSystem nav;
  Build(nav, {
      "...",
      "...",
      "#..",
  });
  // (0,0) is blocked: going from (1,0) to (0,1) must take the long way.
  PathPtr p = nav.SearchNow(Centre(1, 0), Centre(0, 1));
  ASSERT_FALSE(p->Error());
  EXPECT_EQ(Cells(nav.Graph(), p->Nodes()), (Cellv{{1, 0}, {1, 1}, {0, 1}}));

  // Two diagonal blocks seal the way: the target is out of reach.
  Build(nav, {
      ".#",
      "#.",
  });
  p = nav.SearchNow(Centre(1, 0), Centre(0, 1));
  ASSERT_FALSE(p->Error());
  EXPECT_TRUE(p->IsPartial());
  EXPECT_EQ(Cells(nav.Graph(), p->Nodes()), (Cellv{{1, 0}}));
}

TEST(PathSearch, EqualCostTiesAlwaysComeOutTheSame) {
  NavSystem nav;
  Build(nav, {
      "......",
      "......",
      "......",
  });
  // Several shortest paths exist; the diagonal comes first.
  const Cellv expected{{0, 0}, {1, 1}, {2, 1}, {3, 1}};
  EXPECT_EQ(Cells(nav.Graph(), nav.SearchNow(Centre(0, 0), Centre(3, 1))->Nodes()), expected);
  // Reused search buffers must not leak into the next answer.
  nav.SearchNow(Centre(5, 2), Centre(0, 0));
  nav.SearchNow(Centre(2, 2), Centre(2, 0));
  EXPECT_EQ(Cells(nav.Graph(), nav.SearchNow(Centre(0, 0), Centre(3, 1))->Nodes()), expected);
  NavSystem fresh;
  Build(fresh, {"......", "......", "......"});
  EXPECT_EQ(Cells(fresh.Graph(), fresh.SearchNow(Centre(0, 0), Centre(3, 1))->Nodes()), expected);
}

TEST(PathSearch, BlockedOrUnreachableTargetEndsAtTheNearestReachableNode) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Vec3 from, to;
    Vec2i end;
  };
  const Case cases[] = {
      // Both orthogonal neighbours of the target are 18 away and 1000 from
      // the start: the lower index wins.
      {"blocked target, tie", {"...", ".#.", "..."}, Centre(0, 0), Centre(1, 1), {1, 0}},
      // Of equally near nodes the one cheaper to reach wins, not the lowest index.
      {"blocked target, cheaper", {"....", ".#..", "...."}, Centre(3, 2), Centre(1, 1), {2, 1}},
      {"sealed room", {"..#..", "..#..", "..#.."}, Centre(0, 1), Centre(4, 1), {1, 1}},
      {"target blocked and sealed", {"..###", "..#.#", "..###"}, Centre(0, 0), Centre(3, 1), {1, 1}},
      // Only a diagonal neighbour of the blocked target is reachable.
      {"diagonal only", {"..##", "...#", "...."}, Centre(0, 2), Centre(3, 2), {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavSystem nav;
    Build(nav, c.rows);
    PathPtr p = nav.SearchNow(c.from, c.to);
    ASSERT_FALSE(p->Error()) << p->ErrorLog();
    ExpectValidSteps(nav.Graph(), p->Nodes());
    EXPECT_EQ(nav.Graph().Cell(p->Nodes().back()), c.end);
    // The end is the node's centre, not the asked point.
    const Vec2 centre = nav.Graph().NodeCenter(p->Nodes().back());
    EXPECT_EQ(p->Points().back(), Vec3(centre));
  }
}

TEST(PathSearch, NodeEditsTakeEffectAtOnce) {
  NavSystem nav;
  Build(nav, {
      "..#..",
      "..#..",
  });
  EXPECT_TRUE(nav.SearchNow(Centre(0, 0), Centre(4, 0))->IsPartial());
  nav.Graph().SetWalkable(nav.Graph().Index(2, 1), true);  // open a door
  PathPtr p = nav.SearchNow(Centre(0, 0), Centre(4, 0));
  EXPECT_FALSE(p->IsPartial());
  EXPECT_EQ(Cells(nav.Graph(), p->Nodes()), (Cellv{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}}));
  nav.Graph().SetWalkable(nav.Graph().Index(3, 0), false);  // (3,1) -> (4,0) is now a corner cut
  p = nav.SearchNow(Centre(0, 0), Centre(4, 0));
  EXPECT_EQ(Cells(nav.Graph(), p->Nodes()), (Cellv{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 0}}));
  nav.Graph().SetWalkable(nav.Graph().Index(2, 1), false);  // and shut it again
  EXPECT_TRUE(nav.SearchNow(Centre(0, 0), Centre(4, 0))->IsPartial());
}

TEST(PathSearch, MatchesAReferenceOnRandomGrids) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 300; ++round) {
    const int w = 3 + rng() % 10, h = 3 + rng() % 18;
    std::vector<std::string> rows(h, std::string(w, '.'));
    for (auto& r : rows)
      for (auto& ch : r)
        if (rng() % 100 < 30) ch = '#';
    NavSystem nav;
    Build(nav, rows);
    const GridGraph& g = nav.Graph();
    const int start = rng() % g.NodeCount(), target = rng() % g.NodeCount();
    if (!g.IsWalkable(start)) continue;
    SCOPED_TRACE(round);
    PathPtr p = nav.SearchNow(Vec3(g.NodeCenter(start)), Vec3(g.NodeCenter(target)));
    ASSERT_FALSE(p->Error());
    ExpectValidSteps(g, p->Nodes());
    const std::vector<int> ref = ReferenceCosts(g, start);
    ASSERT_EQ(p->Nodes().front(), start);
    if (ref[target] != std::numeric_limits<int>::max()) {
      EXPECT_FALSE(p->IsPartial());
      EXPECT_EQ(p->Nodes().back(), target);
      EXPECT_EQ(CostOf(g, p->Nodes()), ref[target]);
    } else {
      // No reachable node lies nearer the target than the chosen end.
      EXPECT_TRUE(p->IsPartial());
      const Vec2 t = g.NodeCenter(target);
      const float chosen = (g.NodeCenter(p->Nodes().back()) - t).SqrLength();
      for (int n = 0; n < g.NodeCount(); ++n) {
        if (ref[n] == std::numeric_limits<int>::max()) continue;
        EXPECT_LE(chosen, (g.NodeCenter(n) - t).SqrLength());
      }
      EXPECT_EQ(CostOf(g, p->Nodes()), ref[p->Nodes().back()]);
    }
  }
}

TEST(PathSearch, PointsUseTheExactStartAndEnd) {
  NavSystem nav;
  Build(nav, {
      "....",
      "....",
  });
  const Vec3 from{3, 4}, to{70, 30};
  PathPtr p = nav.SearchNow(from, to);
  ASSERT_FALSE(p->Error());
  EXPECT_EQ(Cells(nav.Graph(), p->Nodes()), (Cellv{{0, 0}, {1, 1}, {2, 1}, {3, 1}}));
  // The start and end nodes' centres give way to the exact points.
  EXPECT_EQ(p->Points(), (std::vector<Vec3>{from, Centre(1, 1), Centre(2, 1), to}));

  // Start and end on one node: still two points.
  p = nav.SearchNow({2, 2}, {10, 12});
  EXPECT_EQ(p->Points(), (std::vector<Vec3>{{2, 2}, {10, 12}}));
  p = nav.SearchNow({2, 2}, {2, 2});
  EXPECT_EQ(p->Points(), (std::vector<Vec3>{{2, 2}, {2, 2}}));

  // Already on the nearest reachable node of a blocked target: walk to its centre.
  Build(nav, {"..#."});
  p = nav.SearchNow({20, 3}, Centre(2, 0));
  EXPECT_TRUE(p->IsPartial());
  EXPECT_EQ(p->Points(), (std::vector<Vec3>{{20, 3}, Centre(1, 0)}));

  // An end point outside the graph stops at the clamped node's centre.
  Build(nav, {".."});
  p = nav.SearchNow(Centre(0, 0), {200, 9});
  EXPECT_FALSE(p->IsPartial());
  EXPECT_EQ(p->Points().back(), Centre(1, 0));
}

TEST(PathSearch, StartOnABlockedNodeLeavesFromTheNearestWalkableOne) {
  NavSystem nav;
  Build(nav, {
      "....",
      "##..",
  });
  const Vec3 from{5, 5};  // on blocked (0, 0)
  PathPtr p = nav.SearchNow(from, Centre(3, 1));
  ASSERT_FALSE(p->Error());
  EXPECT_EQ(nav.Graph().Cell(p->Nodes().front()), (Vec2i{0, 1}));
  ASSERT_GE(p->Points().size(), 3u);
  EXPECT_EQ(p->Points()[0], from);
  EXPECT_EQ(p->Points()[1], Centre(0, 1));
  EXPECT_EQ(p->Points().back(), Centre(3, 1));
}

TEST(PathSearch, ImpossibleRequestsFailWithAReason) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case { const char* name; std::vector<std::string> rows; Vec3 from, to; const char* why; };
  const Case cases[] = {
      {"empty graph", {}, {0, 0}, {9, 9}, "the graph has no nodes"},
      {"all blocked", {"##", "##"}, {0, 0}, {20, 20}, "no walkable node in the graph"},
      {"nan start", {".."}, {nan, 0}, {9, 9}, "start or end point is not finite"},
      {"infinite end", {".."}, {9, 9}, {inf, 0}, "start or end point is not finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavSystem nav;
    if (!c.rows.empty()) Build(nav, c.rows);
    PathPtr p = nav.SearchNow(c.from, c.to);
    EXPECT_EQ(p->State(), PathState::Returned);
    EXPECT_TRUE(p->Error());
    EXPECT_EQ(p->ErrorLog(), c.why);
    EXPECT_TRUE(p->Points().empty());
  }
}

}  // namespace
}  // namespace rt
