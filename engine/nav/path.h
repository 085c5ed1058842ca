#pragma once
// A point-to-point path request and its result. Path objects come from the
// NavSystem's pool and go back to it once nobody claims or holds them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rt {

class NavSystem;

enum class PathState {
  Created,     // not started
  Processing,  // queued or being searched
  Returned,    // finished (or cancelled) and handed back
};

class Path {
 public:
  PathState State() const { return state_; }
  bool Error() const { return error_; }
  const std::string& ErrorLog() const { return errorLog_; }

  // Requested points. The start point is the adjusted one once searched.
  Vec3 StartPoint() const { return startPoint_; }
  Vec3 EndPoint() const { return endPoint_; }

  // Points to walk: the start point, node centres, then the exact end point
  // when the target node was reached (its centre otherwise). At least two
  // points on success; empty on error.
  const std::vector<Vec3>& Points() const { return points_; }
  // Node indices of the graph, start node first.
  const std::vector<int>& Nodes() const { return nodes_; }
  // The target was unwalkable or unreachable: the path ends at the nearest
  // reachable node instead.
  bool IsPartial() const { return partial_; }

  // An owner keeps the path from being reused while it holds it. Claiming
  // twice or releasing without a claim is a programming error: logged and
  // ignored.
  void Claim(const void* owner);
  void Release(const void* owner);
  bool IsClaimedBy(const void* owner) const;
  int ClaimCount() const { return static_cast<int>(claims_.size()); }

 private:
  friend class NavSystem;
  friend class Seeker;
  void Reset(Vec3 start, Vec3 end);
  void Fail(std::string why);

  PathState state_ = PathState::Created;
  bool error_ = false;
  bool partial_ = false;
  std::string errorLog_;
  Vec3 startPoint_, endPoint_;
  std::vector<Vec3> points_;
  std::vector<int> nodes_;
  std::vector<const void*> claims_;
};

using PathPtr = std::shared_ptr<Path>;
using PathCallback = std::function<void(const PathPtr&)>;

// Multicast path-complete callbacks. A handler may remove itself or others
// while invoked: removed ones are not called, added ones wait for the next.
class PathCallbacks {
 public:
  using Id = uint64_t;
  PathCallbacks() = default;
  ~PathCallbacks() { *alive_ = false; }
  PathCallbacks(const PathCallbacks&) = delete;
  PathCallbacks& operator=(const PathCallbacks&) = delete;

  Id Add(PathCallback fn, const void* owner = nullptr);
  void Remove(Id id);
  void RemoveOwner(const void* owner);
  void Clear();
  int Count() const;
  // Safe even when a handler destroys the list's owner: the rest are skipped.
  void Invoke(const PathPtr& path);

 private:
  struct Handler { Id id; const void* owner; PathCallback fn; bool live; };
  void Compact();
  std::vector<Handler> handlers_;
  Id next_ = 1;
  int depth_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
