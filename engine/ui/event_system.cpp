#include "engine/ui/event_system.h"

#include <algorithm>
#include <map>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace rt {

namespace {

struct Pointer {
  PointerEventData data;
  std::vector<Ref<GameObject>> hovered;  // objects that got an enter and no exit yet
  Ref<GameObject> lastPress;             // for click counting
  bool pressOverUI = false;              // the press began on UI
};

struct State {
  std::map<int, Pointer> pointers;
  EventSystem::WorldRaycast world;
  EventSystem::PressWatcher pressWatcher;
  float dragThreshold = 2.0f;  // about 6 window pixels on a 540 x 960 window
  bool enabled = true;
};

State& S() {
  static State s;
  return s;
}

constexpr double kMultiClickSeconds = 0.3;

bool HitsGraphic(const Graphic* g, Vec2 p) {
  if (!g->raycastTarget || !g->IsActiveAndEnabled()) return false;
  if (!g->HitTest(p)) return false;
  Rect clip;
  if (ClipRectOf(g->gameObject(), clip) && !clip.Contains(p)) return false;
  return GroupStateOf(g->gameObject()).blocksRaycasts;
}

void Fill(PointerEventData& d, const Touch& t) {
  d.pointerId = t.fingerId;
  d.delta = t.position - d.position;
  d.position = t.position;
  d.pixelPosition = t.pixelPosition;
  d.worldPosition = Input::PlayAreaToWorld(t.position);
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->Parent())
    for (GameObject* y = b; y; y = y->Parent())
      if (x == y) return x;
  return nullptr;
}

bool IsHovered(const Pointer& p, const GameObject* g) {
  return std::any_of(p.hovered.begin(), p.hovered.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
}

// Sends exits to objects no longer under the pointer and enters to new ones.
void EnterExit(Pointer& p, GameObject* now) {
  PointerEventData& d = p.data;
  GameObject* before = d.pointerEnter.Get();
  if (now == nullptr || before == nullptr) {
    auto hovered = p.hovered;
    p.hovered.clear();
    for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
      if (GameObject* g = it->Get()) ExecuteOn<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    d.pointerEnter = nullptr;
    if (!now) return;
  }
  if (d.pointerEnter.Get() == now) return;
  GameObject* root = CommonRoot(before, now);
  if (before) {
    for (GameObject* g = before; g && g != root; g = g->Parent()) {
      std::erase_if(p.hovered, [g](const Ref<GameObject>& r) { return r.Get() == g || !r; });
      ExecuteOn<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
  }
  d.pointerEnter = now;
  std::vector<GameObject*> entering;
  for (GameObject* g = now; g && g != root; g = g->Parent())
    if (!IsHovered(p, g)) entering.push_back(g);
  for (GameObject* g : entering) {
    p.hovered.emplace_back(g);
    ExecuteOn<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
  }
}

void NotifyPressWatcher(EventSystem::Dispatch phase, GameObject* hit, GameObject* taker) {
  if (!S().pressWatcher) return;
  EventSystem::PressWatcher watch = S().pressWatcher;  // a copy: the watcher may replace itself
  watch(phase, hit, taker);
}

// What a press on `over` goes to, in handler order: the first down handler
// above it, else the first click handler, else (an object that only listens
// for the release still gets it) the first release handler.
GameObject* PressTaker(GameObject* over) {
  GameObject* taker = FindHandler<IPointerDownHandler>(over);
  if (!taker) taker = FindHandler<IPointerClickHandler>(over);
  if (!taker) taker = FindHandler<IPointerUpHandler>(over);
  return taker;
}

// Sends a press on `over` to its taker, the watcher told around it; returns
// what takes the release and the click.
GameObject* DispatchPress(PointerEventData& d, GameObject* over) {
  GameObject* taker = PressTaker(over);
  NotifyPressWatcher(EventSystem::Dispatch::PressBegin, over, taker);
  GameObject* pressed = taker;
  d.pointerPress = nullptr;
  if (GameObject* down = FindHandler<IPointerDownHandler>(over)) {
    Ref<GameObject> keep(down);
    ExecuteOn<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // A down handler may hand the press on (a box closed by this press passes
    // it to what lay under it): the release and the click then go there.
    if (GameObject* handed = d.pointerPress.Get()) pressed = handed;
    else pressed = keep.Get();
  }
  NotifyPressWatcher(EventSystem::Dispatch::PressEnd, over, taker);
  return pressed;
}

void Press(Pointer& p) {
  PointerEventData& d = p.data;
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.used = false;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  p.pressOverUI = d.pointerCurrentRaycast.Valid() && d.pointerCurrentRaycast.isUI;
  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
  EnterExit(p, over);

  GameObject* pressed = DispatchPress(d, over);

  double now = World::Get().time.unscaledTime;
  if (pressed && pressed == p.lastPress.Get() && now - d.clickTime < kMultiClickSeconds) ++d.clickCount;
  else d.clickCount = 1;
  d.clickTime = now;
  p.lastPress = pressed;

  d.pointerPress = pressed;
  d.rawPointerPress = over;
  // The handler of a down may have removed the object; look again from what is left.
  d.pointerDrag = FindHandler<IDragHandler>(d.pointerCurrentRaycast.gameObject.Get());
  if (GameObject* dg = d.pointerDrag.Get())
    ExecuteOn<IInitializePotentialDragHandler>(dg, [&](IInitializePotentialDragHandler& h) {
      h.OnInitializePotentialDrag(d);
    });
}

void Move(Pointer& p) {
  PointerEventData& d = p.data;
  EnterExit(p, d.pointerCurrentRaycast.gameObject.Get());
  GameObject* dg = d.pointerDrag.Get();
  if (!dg) return;
  if (!d.dragging && (d.position - d.pressPosition).Length() >= S().dragThreshold) {
    ExecuteOn<IBeginDragHandler>(dg, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
  }
  if (!d.dragging) return;
  // A drag taken by another object than the press cancels the press.
  if (GameObject* pr = d.pointerPress.Get(); pr && pr != d.pointerDrag.Get()) {
    ExecuteOn<IPointerUpHandler>(pr, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  if (GameObject* g = d.pointerDrag.Get(); g && !(d.delta == Vec2{}))
    ExecuteOn<IDragHandler>(g, [&](IDragHandler& h) { h.OnDrag(d); });
}

void Release(Pointer& p, bool cancel) {
  PointerEventData& d = p.data;
  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
  if (GameObject* pr = d.pointerPress.Get()) {
    Ref<GameObject> taker(pr);
    NotifyPressWatcher(EventSystem::Dispatch::ReleaseBegin, over, pr);
    ExecuteOn<IPointerUpHandler>(pr, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* upHandler = FindHandler<IPointerClickHandler>(over);
    if (!cancel && d.eligibleForClick && d.pointerPress.Get() == upHandler && upHandler)
      ExecuteOn<IPointerClickHandler>(upHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    NotifyPressWatcher(EventSystem::Dispatch::ReleaseEnd, over, taker.Get());
  }
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  if (GameObject* dg = d.pointerDrag.Get(); dg && d.dragging)
    ExecuteOn<IEndDragHandler>(dg, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.pointerDrag = nullptr;
  EnterExit(p, nullptr);
}

}  // namespace

namespace {
// UI elements hit at `p`, top-most first; only the first when `firstOnly`.
std::vector<RaycastResult> UiHits(Vec2 p, bool firstOnly) {
  std::vector<RaycastResult> out;
  std::vector<UiBatch> batches = UiSystem::CollectBatches();
  for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
    for (auto g = b->graphics.rbegin(); g != b->graphics.rend(); ++g) {
      if (!HitsGraphic(*g, p)) continue;
      RaycastResult r;
      r.gameObject = (*g)->gameObject();
      r.isUI = true;
      r.playAreaPosition = p;
      r.worldPosition = Input::PlayAreaToWorld(p);
      r.sortingOrder = b->sortingOrder;
      out.push_back(r);
      if (firstOnly) return out;
    }
  }
  return out;
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAllUI(Vec2 p) { return UiHits(p, false); }

RaycastResult EventSystem::RaycastUI(Vec2 p) {
  std::vector<RaycastResult> hits = UiHits(p, true);
  return hits.empty() ? RaycastResult{} : hits.front();
}

RaycastResult EventSystem::Raycast(Vec2 p) {
  RaycastResult r = RaycastUI(p);
  if (r.Valid() || !S().world) return r;
  Vec2 w = Input::PlayAreaToWorld(p);
  if (GameObject* go = S().world(w); go && go->ActiveInHierarchy()) {
    r.gameObject = go;
    r.isUI = false;
    r.playAreaPosition = p;
    r.worldPosition = w;
  }
  return r;
}

void EventSystem::SetWorldRaycast(WorldRaycast fn) {
  UiSystem::EnsureSystems();
  S().world = std::move(fn);
}

void EventSystem::SetPressWatcher(PressWatcher fn) { S().pressWatcher = std::move(fn); }

GameObject* EventSystem::PressAt(PointerEventData& e, Vec2 playAreaPoint,
                                 const std::function<bool(const RaycastResult&)>& accept) {
  RaycastResult hit = Raycast(playAreaPoint);
  GameObject* over = hit.gameObject.Get();
  if (!over || (accept && !accept(hit)) || !PressTaker(over)) return nullptr;
  e.pointerCurrentRaycast = hit;
  e.pointerPressRaycast = hit;
  e.worldPosition = hit.worldPosition;
  GameObject* pressed = DispatchPress(e, over);
  e.pointerPress = pressed;
  return pressed;
}

float EventSystem::DragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float units) { S().dragThreshold = std::max(0.0f, units); }

void EventSystem::SetEnabled(bool on) {
  if (S().enabled == on) return;
  S().enabled = on;
  if (on) return;
  auto pointers = std::move(S().pointers);
  S().pointers.clear();
  for (auto& [id, p] : pointers) Release(p, /*cancel=*/true);
}
bool EventSystem::IsEnabled() { return S().enabled; }

const PointerEventData* EventSystem::PointerData(int fingerId) {
  auto it = S().pointers.find(fingerId);
  return it == S().pointers.end() ? nullptr : &it->second.data;
}

void EventSystem::Reset() { S().pointers.clear(); }

bool EventSystem::PressBeganOverUI(int fingerId) {
  auto it = S().pointers.find(fingerId);
  return it != S().pointers.end() && it->second.pressOverUI;
}

void EventSystem::Process() {
  auto& s = S();
  std::vector<int> seen;
  // Copy: the touches of this frame stay put whatever the handlers do.
  std::vector<Touch> touches = Input::Touches();
  for (const Touch& t : touches) {
    if (!s.enabled) return;
    seen.push_back(t.fingerId);
    // The pointer is taken out of the table while its handlers run, so a
    // handler that resets or disables the event system cannot pull it away.
    Pointer p;
    bool had = false;
    if (auto it = s.pointers.find(t.fingerId); it != s.pointers.end()) {
      p = std::move(it->second);
      s.pointers.erase(it);
      had = true;
    }
    if (t.phase == TouchPhase::Began) {
      // The finger id came back before we saw it go: close the old press.
      if (had) Release(p, /*cancel=*/true);
      p = Pointer{};
      p.data.position = t.position;
      Fill(p.data, t);
      p.data.pointerCurrentRaycast = Raycast(t.position);
      Press(p);
    } else {
      if (!had) continue;  // began while events were off
      Fill(p.data, t);
      p.data.pointerCurrentRaycast = Raycast(t.position);
      if (t.phase == TouchPhase::Moved) Move(p);
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        if (!(p.data.delta == Vec2{})) Move(p);
        Release(p, t.phase == TouchPhase::Canceled);
        continue;
      }
    }
    if (s.enabled) s.pointers[t.fingerId] = std::move(p);
    else Release(p, /*cancel=*/true);  // its own handler turned events off: cancel it like the others
  }
  // Fingers that vanished without an end (input reset): cancel them.
  std::vector<int> gone;
  for (auto& [id, p] : s.pointers)
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) gone.push_back(id);
  for (int id : gone) {
    auto it = s.pointers.find(id);
    if (it == s.pointers.end()) continue;
    Pointer p = std::move(it->second);
    s.pointers.erase(it);
    Release(p, /*cancel=*/true);
  }
}

}  // namespace rt
