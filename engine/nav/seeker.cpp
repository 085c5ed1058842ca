/*
 * Passes an agent's path requests to the nav system, one at a time. The seeker holds the pending
 * path while the system's queue refers back to the seeker by raw pointer, so both sides are
 * updated together.
 */
#include "engine/nav/seeker.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/nav/nav_system.h"

namespace rt {

Seeker::Seeker(NavSystem& nav) : nav_(&nav) { nav.seekers_.push_back(this); }

Seeker::~Seeker() {
  *alive_ = false;
  if (!nav_) return;
  // Must run while nav_ is set, or the queue would keep a pointer to a destroyed seeker.
  CancelCurrentPathRequest();
  std::erase(nav_->seekers_, this);
}

PathPtr Seeker::StartPath(Vec3 start, Vec3 end, PathCallback callback) {
  if (!nav_) {
    LogError("nav: path requested from a seeker whose nav system is gone");
    auto p = std::make_shared<Path>();
    p->Reset(start, end);
    p->Fail("no nav system");
    p->state_ = PathState::Returned;
    return p;
  }
  PathPtr path = nav_->NewPath(start, end);
  StartPath(path, std::move(callback));
  return path;
}

bool Seeker::StartPath(const PathPtr& path, PathCallback callback) {
  if (!path || path->State() != PathState::Created) {
    LogError("nav: seeker can only start a path that has not been started");
    return false;
  }
  if (!nav_) {
    LogError("nav: path requested from a seeker whose nav system is gone");
    return false;
  }
  // Comes after the checks, so a refused path leaves the earlier request pending, and before the
  // assignments, which it would clear.
  CancelCurrentPathRequest();
  pending_ = path;
  current_ = path;
  pendingCallback_ = std::move(callback);
  path->state_ = PathState::Processing;
  nav_->Enqueue(this, path);
  return true;
}

void Seeker::CancelCurrentPathRequest() {
  if (!pending_) return;
  if (nav_) nav_->Dequeue(this);
  // Anyone still holding the path sees it Returned with an error and no points.
  pending_->Fail("cancelled");
  pending_->state_ = PathState::Returned;
  pending_.reset();
  current_.reset();
  pendingCallback_ = nullptr;
}

}  // namespace rt
