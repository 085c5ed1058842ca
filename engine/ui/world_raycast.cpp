#include "engine/ui/world_raycast.h"

#include <utility>

#include "engine/physics/physics2d.h"
#include "engine/render/sorting.h"
#include "engine/ui/event_system.h"

namespace rt {

GameObject* PhysicsPointerHit(Vec2 w, uint32_t mask) {
  GameObject* best = nullptr;
  std::pair<int, int> bestKey{0, 0};
  for (Collider2D* c : Physics2D::OverlapPointAll(w, mask)) {
    GameObject* go = c->gameObject();
    std::pair<int, int> key{SortingLayers::Order("Default"), 0};
    for (auto* r : go->GetComponents<RendererComponent>())
      if (r->Enabled()) {
        key = {SortingLayers::Order(r->sortingLayerName), r->sortingOrder};
        break;
      }
    if (!best || key > bestKey) {
      best = go;
      bestKey = key;
    }
  }
  return best;
}

void UsePhysicsWorldRaycast(uint32_t mask) {
  EventSystem::SetWorldRaycast([mask](Vec2 w) { return PhysicsPointerHit(w, mask); });
}

}  // namespace rt
