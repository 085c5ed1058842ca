#include "engine/ui/world_raycast.h"

#include <utility>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/render/sorting.h"
#include "engine/ui/event_system.h"

namespace rt {

namespace {
// Where an object's renderer draws: like the renderer, an enclosing sorting
// group sorts as one item at its own layer and order (the outermost group
// first), and the renderer's own order only counts inside it.
std::vector<std::pair<int, int>> PointerDrawKey(GameObject* go) {
  std::vector<std::pair<int, int>> key;
  for (GameObject* p = go->Parent(); p; p = p->Parent())
    if (auto* g = p->GetComponent<SortingGroup>(); g && g->Enabled())
      key.insert(key.begin(), SortingLayers::Key(g->sortingLayerName, g->sortingOrder));
  std::pair<int, int> own{SortingLayers::Order("Default"), 0};
  if (auto* g = go->GetComponent<SortingGroup>(); g && g->Enabled())
    own = SortingLayers::Key(g->sortingLayerName, g->sortingOrder);
  else
    for (auto* r : go->GetComponents<RendererComponent>())
      if (r->Enabled()) {
        own = SortingLayers::Key(r->sortingLayerName, r->sortingOrder);
        break;
      }
  key.push_back(own);
  return key;
}
}  // namespace

GameObject* PhysicsPointerHit(Vec2 w, uint32_t mask) {
  GameObject* best = nullptr;
  std::vector<std::pair<int, int>> bestKey;
  for (Collider2D* c : Physics2D::OverlapPointAll(w, mask)) {
    GameObject* go = c->gameObject();
    std::vector<std::pair<int, int>> key = PointerDrawKey(go);
    if (!best || key > bestKey) {
      best = go;
      bestKey = std::move(key);
    }
  }
  return best;
}

void UsePhysicsWorldRaycast(uint32_t mask) {
  EventSystem::SetWorldRaycast([mask](Vec2 w) { return PhysicsPointerHit(w, mask); });
}

}  // namespace rt
