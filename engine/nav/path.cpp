/*
 * Holds the claims and outcome of a path, and the handler list that is told about it. Removing a
 * handler only marks it dead; the list shrinks once no Invoke is running, so positions stay good
 * while one walks it.
 */
#include "engine/nav/path.h"

#include <algorithm>

#include "engine/core/log.h"

namespace rt {

void Path::Claim(const void* owner) {
  if (!owner) { LogError("nav: path claimed without an owner"); return; }
  if (IsClaimedBy(owner)) { LogError("nav: path claimed twice by the same owner"); return; }
  claims_.push_back(owner);
}

void Path::Release(const void* owner) {
  auto it = std::find(claims_.begin(), claims_.end(), owner);
  if (it == claims_.end()) { LogError("nav: path released by an owner that has not claimed it"); return; }
  claims_.erase(it);
}

bool Path::IsClaimedBy(const void* owner) const {
  return std::find(claims_.begin(), claims_.end(), owner) != claims_.end();
}

void Path::Reset(Vec3 start, Vec3 end) {
  state_ = PathState::Created;
  error_ = false;
  partial_ = false;
  errorLog_.clear();
  startPoint_ = start;
  endPoint_ = end;
  points_.clear();
  nodes_.clear();
  claims_.clear();
}

// The state is left alone, so the caller has to set Returned itself. The requested points survive.
void Path::Fail(std::string why) {
  error_ = true;
  errorLog_ = std::move(why);
  points_.clear();
  nodes_.clear();
  partial_ = false;
}

PathCallbacks::Id PathCallbacks::Add(PathCallback fn, const void* owner) {
  const Id id = next_++;
  handlers_.push_back({id, owner, std::move(fn), true});
  return id;
}

void PathCallbacks::Remove(Id id) {
  for (auto& h : handlers_)
    if (h.id == id) h.live = false;
  Compact();
}

void PathCallbacks::RemoveOwner(const void* owner) {
  // A null owner matches nothing, so handlers added without one stay.
  for (auto& h : handlers_)
    if (owner && h.owner == owner) h.live = false;
  Compact();
}

void PathCallbacks::Clear() {
  for (auto& h : handlers_) h.live = false;
  Compact();
}

int PathCallbacks::Count() const {
  return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.live; }));
}

void PathCallbacks::Invoke(const PathPtr& path) {
  // A local copy of the flag outlives the list. If a handler destroys the list, the loop must
  // return before touching depth_ or handlers_.
  const std::shared_ptr<bool> alive = alive_;
  ++depth_;
  const size_t n = handlers_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!handlers_[i].live) continue;
    // Add may also reallocate handlers_ while fn runs, so the call is made on a copy.
    PathCallback fn = handlers_[i].fn;  // the handler may remove itself
    fn(path);
    if (!*alive) return;  // this list is gone with its owner
  }
  --depth_;
  Compact();
}

void PathCallbacks::Compact() {
  // With one Invoke inside another, the inner one ends at depth 1 and erases nothing; the outer
  // one does it at 0.
  if (depth_ > 0) return;
  std::erase_if(handlers_, [](const Handler& h) { return !h.live; });
}

}  // namespace rt
