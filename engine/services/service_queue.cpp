#include "engine/services/service_queue.h"

#include "engine/scene/world.h"
#include "engine/services/service_panels.h"
#include "engine/services/services.h"

namespace rt {

ServiceQueue& ServiceQueue::Get() {
  static ServiceQueue q;
  return q;
}

void ServiceQueue::Post(std::function<void()> fn) {
  if (fn) pending_.push_back(std::move(fn));
}

void ServiceQueue::Deliver() {
  if (pending_.empty()) return;
  std::vector<std::function<void()>> now;
  now.swap(pending_);
  for (auto& fn : now) fn();
}

void EnsureServicesSystem() {
  // Systems survive World::Clear, so one registration per world is enough.
  static World* registeredOn = nullptr;
  World& w = World::Get();
  if (registeredOn == &w) return;
  registeredOn = &w;
  w.AddSystem(FramePhase::PreUpdate, [] { Services::Tick(Time::unscaledDeltaTime()); }, 50);
  // Panels follow the services' state after the frame's logic.
  w.AddSystem(FramePhase::LateUpdate, [] { ServicePanels::Sync(); }, 50);
}

}  // namespace rt
