#include "engine/nav/nav_system.h"

#include <cmath>

#include "engine/core/log.h"

namespace rt {

NavSystem::~NavSystem() {
  for (Seeker* s : seekers_) {
    s->nav_ = nullptr;
    s->pending_.reset();
    s->pendingCallback_ = nullptr;
  }
}

int NavSystem::PendingRequests() const {
  int n = 0;
  for (const Request& r : queue_) n += r.seeker ? 1 : 0;
  return n;
}

void NavSystem::Enqueue(Seeker* seeker, const PathPtr& path) { queue_.push_back({seeker, path}); }

void NavSystem::Dequeue(Seeker* seeker) {
  // Marked, not erased: Tick may be walking the queue right now.
  for (Request& r : queue_)
    if (r.seeker == seeker) {
      r.seeker = nullptr;
      r.path.reset();
    }
}

PathPtr NavSystem::NewPath(Vec3 start, Vec3 end) {
  for (const PathPtr& p : pool_) {
    // Only the pool holds it and nobody claims it: nobody can see it reused.
    if (p.use_count() == 1 && p->claims_.empty()) {
      p->Reset(start, end);
      return p;
    }
  }
  pool_.push_back(std::make_shared<Path>());
  pool_.back()->Reset(start, end);
  return pool_.back();
}

PathPtr NavSystem::SearchNow(Vec3 start, Vec3 end) {
  PathPtr p = NewPath(start, end);
  SearchNow(p);
  return p;
}

bool NavSystem::SearchNow(const PathPtr& path) {
  if (!path || path->State() != PathState::Created) {
    LogError("nav: only a path that has not been started can be searched");
    return false;
  }
  Compute(*path);
  path->state_ = PathState::Returned;
  return true;
}

void NavSystem::Tick() {
  if (scanPending_) {
    graph_.Scan(obstacles_);
    scanPending_ = false;
  }
  // Requests made by the callbacks below wait for the next Tick.
  const size_t count = queue_.size();
  for (size_t i = 0; i < count; ++i) {
    Seeker* seeker = queue_[i].seeker;
    if (!seeker) continue;  // cancelled or replaced
    PathPtr path = std::move(queue_[i].path);
    queue_[i].seeker = nullptr;

    if (seeker->adjustStartPoint) path->startPoint_ = seeker->adjustStartPoint();
    Compute(*path);
    path->state_ = PathState::Returned;

    seeker->pending_.reset();
    PathCallback callback = std::move(seeker->pendingCallback_);
    seeker->pendingCallback_ = nullptr;
    const std::shared_ptr<bool> alive = seeker->alive_;
    if (callback) callback(path);
    if (*alive) seeker->pathCallback.Invoke(path);
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
}

void NavSystem::Compute(Path& p) {
  p.points_.clear();
  p.nodes_.clear();
  p.partial_ = false;
  const Vec3 start = p.startPoint_, end = p.endPoint_;
  if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y)) {
    p.Fail("start or end point is not finite");
    return;
  }
  // A start on a blocked node (an obstacle placed under the agent) leaves
  // from the nearest walkable node.
  const NearestNode from = graph_.GetNearestWalkable(start);
  if (!from.Valid()) {
    p.Fail(graph_.NodeCount() == 0 ? "the graph has no nodes" : "no walkable node in the graph");
    return;
  }
  const NearestNode to = graph_.GetNearest(end);
  const GridSearch::Result r = search_.Search(graph_, from.index, to.index, end.xy(), p.nodes_);
  if (!r.found) {
    p.Fail("search found no path");
    return;
  }
  p.partial_ = r.partial;

  // Exact start in place of the start node's centre when the start lies on
  // that node; otherwise walk from the start to that centre first.
  const auto& nodes = p.nodes_;
  p.points_.push_back(start);
  const size_t first = graph_.NodeContaining(start.xy()) == nodes.front() ? 1 : 0;
  for (size_t i = first; i < nodes.size(); ++i) p.points_.push_back(Vec3(graph_.NodeCenter(nodes[i])));
  const bool centreAdded = nodes.size() > first;
  if (!r.partial && graph_.NodeContaining(end.xy()) == nodes.back()) {
    // The asked point lies on the reached node: end exactly there.
    if (centreAdded) p.points_.back() = end;
    else p.points_.push_back(end);
  } else if (!centreAdded) {
    // A fallback (or clamped) end stops at the node's centre.
    p.points_.push_back(Vec3(graph_.NodeCenter(nodes.back())));
  }
}

}  // namespace rt
