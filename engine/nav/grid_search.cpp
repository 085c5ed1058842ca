#include "engine/nav/grid_search.h"

#include <algorithm>
#include <cstdlib>

namespace rt {

namespace {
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
    goal_.resize(n, 0);
  }
  // Lazy deletion pushes at most one entry per improving edge.
  if (open_.capacity() < n * 8 + 1) open_.reserve(n * 8 + 1);
  if (goals_.capacity() < n) goals_.reserve(n);
  open_.clear();
  goals_.clear();
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    std::fill(goal_.begin(), goal_.end(), 0);
    stamp_ = 1;
  }
}

// Nearest goal by octile distance: the minimum of consistent heuristics is
// consistent, so the first goal expanded is the cheapest one to reach (and
// of equally cheap ones, the lowest index).
int GridSearch::Heuristic(Vec2i cell) const {
  int h = Octile(cell, goals_[0]);
  if (goals_.size() == 1) return h;
  for (size_t i = 1; i < goals_.size(); ++i) h = std::min(h, Octile(cell, goals_[i]));
  return h;
}

GridSearch::Result GridSearch::Search(const GridGraph& graph, int start, int target, Vec2 targetPoint,
                                      std::vector<int>& out) {
  out.clear();
  Result result;
  const int count = graph.NodeCount();
  if (!graph.IsWalkable(start) || target < 0 || target >= count) return result;
  Prepare(count);

  // Goals: the target when it can be reached, else the reachable nodes
  // nearest to the target point. Reachable = same connected area, so a
  // blocked target costs no exhaustive search.
  const int area = graph.Component(start);
  if (graph.Component(target) == area) {
    goal_[target] = stamp_;
    goals_.push_back(graph.Cell(target));
  } else {
    result.partial = true;
    double best = 0;
    for (int n = 0; n < count; ++n) {
      if (graph.Component(n) != area) continue;
      const Vec2 p = graph.NodeCenter(n);
      const double dx = double(p.x) - targetPoint.x, dy = double(p.y) - targetPoint.y;
      const double d = dx * dx + dy * dy;
      if (goals_.empty() || d < best) {
        goals_.clear();
        best = d;
      } else if (d > best) {
        continue;
      }
      goals_.push_back(graph.Cell(n));
    }
    for (Vec2i c : goals_) goal_[graph.Index(c.x, c.y)] = stamp_;
  }

  int offset[8], cost[8];
  for (int k = 0; k < 8; ++k) {
    offset[k] = graph.StepOffset(k);
    cost[k] = kGridSteps[k].diagonal ? kDiagonalCost : kStraightCost;
  }

  g_[start] = 0;
  parent_[start] = -1;
  seen_[start] = stamp_;
  const int h0 = Heuristic(graph.Cell(start));
  open_.push_back({h0, h0, start});

  int reached = -1;
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), Lower);
    const Entry e = open_.back();
    open_.pop_back();
    if (closed_[e.node] == stamp_) continue;  // stale entry
    closed_[e.node] = stamp_;
    if (goal_[e.node] == stamp_) { reached = e.node; break; }

    const Vec2i c = graph.Cell(e.node);
    const unsigned moves = graph.Moves(e.node);  // walkability and corner rule, from the scan
    for (int k = 0; k < 8; ++k) {
      if (!(moves & (1u << k))) continue;
      const int n = e.node + offset[k];
      if (closed_[n] == stamp_) continue;
      const int ng = g_[e.node] + cost[k];
      if (seen_[n] == stamp_ && ng >= g_[n]) continue;
      seen_[n] = stamp_;
      g_[n] = ng;
      parent_[n] = e.node;
      const int h = Heuristic({c.x + kGridSteps[k].dx, c.y + kGridSteps[k].dy});
      open_.push_back({ng + h, h, n});
      std::push_heap(open_.begin(), open_.end(), Lower);
    }
  }
  if (reached < 0) return result;  // cannot happen: every goal shares the start's area

  for (int n = reached; n >= 0; n = parent_[n]) out.push_back(n);
  std::reverse(out.begin(), out.end());
  result.found = true;
  result.cost = g_[reached];
  return result;
}

}  // namespace rt
