/*
 * Keeps the canvases laid out, feeds pointer events and turns the scene tree into an ordered list
 * of things to draw. EnsureSystems hooks a PreUpdate step that lays out before it processes
 * events, so hits are tested against current rectangles. BuildDrawList lays out again to include
 * changes made since that step, then takes the batches that RootCanvasesInOrder and Walk produce
 * and writes them out graphic by graphic, with at most one clip open at a time.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_render_pass.h"

namespace rt {

namespace {

// Position of an object in scene order: scene index, then sibling indices from the root.
std::vector<int> OrderKey(const GameObject* go, const std::vector<Scene*>& scenes) {
  std::vector<int> key;
  const GameObject* root = go;
  for (const GameObject* g = go; g; g = g->Parent()) {
    key.push_back(g->SiblingIndex());
    root = g;
  }
  Scene* s = root->GetScene();
  auto it = std::find(scenes.begin(), scenes.end(), s);
  // A scene missing from the list gets the index one past its end, so its canvases sort last.
  key.push_back(static_cast<int>(it - scenes.begin()));
  // Collected from the object upwards, so it is turned round: sibling 3 under root 1 in scene 0
  // gives {0, 1, 3}, which compares as scene order and puts a parent before its children.
  std::reverse(key.begin(), key.end());
  return key;
}

std::vector<Canvas*> RootCanvasesInOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : World::Get().FindAllOfType<Canvas>())
    if (c->IsRootCanvas()) roots.push_back(c);
  if (roots.size() > 1) {
    std::vector<Scene*> scenes = World::Get().LoadedScenes();
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : roots) keyed.push_back({OrderKey(c->gameObject(), scenes), c});
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    roots.clear();
    for (auto& k : keyed) roots.push_back(k.second);
  }
  return roots;
}

// Visits the tree depth first. `open` is a stack of indices into `batches`, and its top receives
// the graphics; indices stay valid when push_back reallocates the vector, where pointers would
// not.
void Walk(GameObject* go, std::vector<UiBatch>& batches, std::vector<size_t>& open) {
  if (!go->ActiveSelf()) return;
  bool pushed = false;
  if (Canvas* c = go->GetComponent<Canvas>()) {
    if (!c->Enabled()) return;  // a disabled canvas draws nothing below it
    if (c->IsSortingRoot()) {
      batches.push_back({c, c->sortingOrder, {}});
      open.push_back(batches.size() - 1);
      pushed = true;
    }
  }
  if (!open.empty()) {
    for (auto& comp : go->Components()) {
      auto* g = dynamic_cast<Graphic*>(comp.get());
      if (g && g->Enabled() && !g->IsDestroying()) batches[open.back()].graphics.push_back(g);
    }
  }
  for (GameObject* ch : go->Children()) Walk(ch, batches, open);
  if (pushed) open.pop_back();
}

}  // namespace

void UiSystem::EnsureSystems() {
  EnsureUiOverlayPass();
  static World* registered = nullptr;
  if (registered == &World::Get()) return;
  registered = &World::Get();
  Input::EnsureSystem();
  Input::SetUIHitTest([](Vec2 p) { return EventSystem::IsPointOverUI(p); });
  Input::SetUIPressTest([](int fingerId) { return EventSystem::PressBeganOverUI(fingerId); });
  World::Get().AddSystem(FramePhase::PreUpdate, [] {
    UpdateLayout();
    EventSystem::Process();
  }, kEventOrder);
}

void UiSystem::UpdateLayout() {
  for (Canvas* c : World::Get().FindAllOfType<Canvas>())
    if (c->IsRootCanvas())
      if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) ApplyLayoutTree(rt);
}

std::vector<UiBatch> UiSystem::CollectBatches() {
  std::vector<UiBatch> batches;
  std::vector<size_t> open;
  for (Canvas* c : RootCanvasesInOrder()) {
    if (!c->gameObject()->ActiveInHierarchy()) continue;
    Walk(c->gameObject(), batches, open);
  }
  // Stable, so batches of equal order keep their scene order.
  std::stable_sort(batches.begin(), batches.end(),
                   [](const UiBatch& a, const UiBatch& b) { return a.sortingOrder < b.sortingOrder; });
  return batches;
}

void UiSystem::BuildDrawList(UiDrawList& out) {
  UpdateLayout();
  std::vector<UiBatch> batches = CollectBatches();
  for (size_t b = 0; b < batches.size(); ++b) {
    out.currentBatch = static_cast<int>(b);
    bool clipped = false;
    Rect clip;
    for (Graphic* g : batches[b].graphics) {
      GameObject* go = g->gameObject();
      float alpha = GroupStateOf(go).alpha;
      if (alpha <= 0) continue;
      Rect r;
      bool has = ClipRectOf(go, r);
      if (has && (r.w <= 0 || r.h <= 0)) continue;  // masked away entirely
      // Clip calls are made only on a change: rectangles A, A, none give one push before the first
      // graphic and one pop before the third.
      if (has != clipped || (has && !(r == clip))) {
        if (clipped) out.PopClip(go);
        if (has) out.PushClip(go, r);
        clipped = has;
        clip = r;
      }
      g->Populate(out, alpha);
    }
    // `clipped` starts false for each batch, so an open clip has to be closed here.
    if (clipped) out.PopClip(nullptr);
  }
}

}  // namespace rt
