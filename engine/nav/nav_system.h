#pragma once
// The grid pathfinding facility: owns the graph, the path pool and the
// queue of pending requests. The game loop calls Tick() once per frame; a
// started scan and every request queued before that Tick are handled then
// (scan first), on the main loop.
#include <vector>

#include "engine/nav/grid_graph.h"
#include "engine/nav/grid_search.h"
#include "engine/nav/path.h"
#include "engine/nav/seeker.h"

namespace rt {

class NavSystem {
 public:
  NavSystem() = default;
  explicit NavSystem(const GridGraphSettings& settings) : graph_(settings) {}
  ~NavSystem();
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  GridGraph& Graph() { return graph_; }
  const GridGraph& Graph() const { return graph_; }

  // Obstacles are asked for at scan time, so a scan sees the colliders of
  // the scene as they are on the frame it runs.
  void SetObstacleQuery(ObstacleQuery query) { obstacles_ = std::move(query); }
  // Asynchronous rescan: IsScanning() stays true until the next Tick has run it.
  void StartScan() { scanPending_ = true; }
  bool IsScanning() const { return scanPending_; }
  // Rescan now. A started asynchronous scan still runs on the next Tick.
  void Scan() { graph_.Scan(obstacles_); }

  void Tick();

  // A fresh path object (state Created) for Seeker::StartPath or SearchNow.
  PathPtr NewPath(Vec3 start, Vec3 end);
  // Synchronous search; the result is Returned at once.
  PathPtr SearchNow(Vec3 start, Vec3 end);
  // Searches a Created path now; any other path is refused (logged, false).
  bool SearchNow(const PathPtr& path);

  NearestNode GetNearest(Vec3 point) const { return graph_.GetNearest(point); }
  bool IsWalkableAt(Vec2 point) const { return graph_.IsWalkableAt(point); }

  int PendingRequests() const;

 private:
  friend class Seeker;
  struct Request { Seeker* seeker; PathPtr path; };
  void Enqueue(Seeker* seeker, const PathPtr& path);
  void Dequeue(Seeker* seeker);
  void Compute(Path& path);

  GridGraph graph_;
  GridSearch search_;
  ObstacleQuery obstacles_;
  bool scanPending_ = false;
  std::vector<Request> queue_;
  std::vector<PathPtr> pool_;
  std::vector<Seeker*> seekers_;
};

}  // namespace rt
