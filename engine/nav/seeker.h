#pragma once
// Per-agent path requester. At most one request is pending: starting a new
// one replaces it, and the replaced request's callbacks never fire. Results
// arrive on a later NavSystem::Tick: first the per-request callback, then
// every handler of `pathCallback`.
#include <functional>
#include <memory>

#include "engine/nav/path.h"

namespace rt {

class NavSystem;

class Seeker {
 public:
  explicit Seeker(NavSystem& nav);
  ~Seeker();
  Seeker(const Seeker&) = delete;
  Seeker& operator=(const Seeker&) = delete;

  // Queues a search from start to end and returns its path object.
  PathPtr StartPath(Vec3 start, Vec3 end, PathCallback callback = {});
  // Queues a ready-made path (one from NavSystem::NewPath, not yet started).
  // Any other path is refused with a logged error and false.
  bool StartPath(const PathPtr& path, PathCallback callback = {});
  // Drops the pending request; its path goes back to the pool once unheld.
  void CancelCurrentPathRequest();

  bool IsDone() const { return !pending_; }
  // The path of the latest request (pending or delivered); none after a cancel.
  const PathPtr& GetCurrentPath() const { return current_; }
  NavSystem* Nav() const { return nav_; }

  PathCallbacks pathCallback;
  // When set, called as the request is processed; its result replaces the
  // start point (the agent's own idea of where it stands now, which may
  // have moved since the request was made).
  std::function<Vec3()> adjustStartPoint;

 private:
  friend class NavSystem;
  NavSystem* nav_;
  PathPtr pending_;
  PathPtr current_;
  PathCallback pendingCallback_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
