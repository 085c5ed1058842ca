#include "engine/nav/grid_search.h"

#include <algorithm>
#include <cstdlib>

namespace rt {

namespace {
struct Step { int dx, dy, cost; };
// Fixed order: part of what makes equal-cost results repeatable.
constexpr Step kSteps[8] = {
    {1, 0, GridSearch::kStraightCost},   {0, 1, GridSearch::kStraightCost},
    {-1, 0, GridSearch::kStraightCost},  {0, -1, GridSearch::kStraightCost},
    {1, 1, GridSearch::kDiagonalCost},   {-1, 1, GridSearch::kDiagonalCost},
    {-1, -1, GridSearch::kDiagonalCost}, {1, -1, GridSearch::kDiagonalCost},
};

int Octile(Vec2i a, Vec2i b) {
  const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
  const int lo = std::min(dx, dy), hi = std::max(dx, dy);
  return GridSearch::kDiagonalCost * lo + GridSearch::kStraightCost * (hi - lo);
}
}  // namespace

bool GridSearch::Lower(const Entry& a, const Entry& b) {
  if (a.f != b.f) return a.f > b.f;
  if (a.h != b.h) return a.h > b.h;  // deeper first: fewer expansions on open ground
  return a.node > b.node;
}

void GridSearch::Prepare(int nodeCount) {
  const size_t n = static_cast<size_t>(nodeCount);
  if (g_.size() < n) {
    g_.resize(n);
    parent_.resize(n);
    seen_.resize(n, 0);
    closed_.resize(n, 0);
  }
  // Lazy deletion pushes at most one entry per improving edge.
  if (open_.capacity() < n * 8 + 1) open_.reserve(n * 8 + 1);
  if (closedList_.capacity() < n) closedList_.reserve(n);
  open_.clear();
  closedList_.clear();
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    stamp_ = 1;
  }
}

GridSearch::Result GridSearch::Search(const GridGraph& graph, int start, int target, Vec2 targetPoint,
                                      std::vector<int>& out) {
  out.clear();
  Result result;
  const int count = graph.NodeCount();
  if (!graph.IsWalkable(start) || target < 0 || target >= count) return result;
  Prepare(count);

  const Vec2i goal = graph.Cell(target);
  g_[start] = 0;
  parent_[start] = -1;
  seen_[start] = stamp_;
  const int h0 = Octile(graph.Cell(start), goal);
  open_.push_back({h0, h0, start});

  int reached = -1;
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), Lower);
    const Entry e = open_.back();
    open_.pop_back();
    if (closed_[e.node] == stamp_) continue;  // stale entry
    closed_[e.node] = stamp_;
    closedList_.push_back(e.node);
    if (e.node == target) { reached = target; break; }

    const Vec2i c = graph.Cell(e.node);
    for (const Step& s : kSteps) {
      const int nx = c.x + s.dx, ny = c.y + s.dy;
      if (!graph.IsWalkable(nx, ny)) continue;
      if (s.dx != 0 && s.dy != 0 && (!graph.IsWalkable(c.x + s.dx, c.y) || !graph.IsWalkable(c.x, c.y + s.dy)))
        continue;  // would cut a corner
      const int n = graph.Index(nx, ny);
      if (closed_[n] == stamp_) continue;
      const int ng = g_[e.node] + s.cost;
      if (seen_[n] == stamp_ && ng >= g_[n]) continue;
      seen_[n] = stamp_;
      g_[n] = ng;
      parent_[n] = e.node;
      const int h = Octile({nx, ny}, goal);
      open_.push_back({ng + h, h, n});
      std::push_heap(open_.begin(), open_.end(), Lower);
    }
  }

  if (reached < 0) {
    // Everything reachable has been expanded, so every g here is final.
    double bestD = 0;
    for (int n : closedList_) {
      const Vec2 p = graph.NodeCenter(n);
      const double dx = double(p.x) - targetPoint.x, dy = double(p.y) - targetPoint.y;
      const double d = dx * dx + dy * dy;
      if (reached < 0 || d < bestD || (d == bestD && (g_[n] < g_[reached] || (g_[n] == g_[reached] && n < reached)))) {
        reached = n;
        bestD = d;
      }
    }
    result.partial = true;
  }

  for (int n = reached; n >= 0; n = parent_[n]) out.push_back(n);
  std::reverse(out.begin(), out.end());
  result.found = true;
  result.cost = g_[reached];
  return result;
}

}  // namespace rt
