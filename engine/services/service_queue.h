#pragma once
// Service callbacks are queued and delivered on the main loop (a PreUpdate
// system), never from inside the call that caused them: a handler may start
// another request, show a panel or destroy its caller safely.
#include <cstddef>
#include <functional>
#include <vector>

namespace rt {

class ServiceQueue {
 public:
  static ServiceQueue& Get();

  void Post(std::function<void()> fn);
  // Runs what was posted before this call; callbacks posted while delivering
  // wait for the next delivery.
  void Deliver();
  size_t Pending() const { return pending_.size(); }
  void Clear() { pending_.clear(); }

 private:
  std::vector<std::function<void()>> pending_;
};

// Installs, once per world, the system that ticks the services and delivers
// their callbacks each frame. Every service call site runs it; it is idempotent.
void EnsureServicesSystem();

}  // namespace rt
