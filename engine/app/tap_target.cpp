/*
 * Turns an object path into a play-area point and works out which object a tap there would reach.
 * AimTap looks up the active object, gets its point from DrawnTapPoint, and accepts it only if the
 * receiver TapReachAt finds is that object or a descendant. TapReachAt asks the UI first, then the
 * game's callback, then physics. Both callbacks sit in function-local statics and are skipped
 * while unset.
 */
#include "engine/app/tap_target.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/view.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_raycast.h"

namespace rt {

namespace {
WorldTapReceiver& GameReceiver() {
  static WorldTapReceiver fn;
  return fn;
}

UiTapPassThrough& PassThrough() {
  static UiTapPassThrough fn;
  return fn;
}

// A press handler wins over a click handler, and click over release, because each search finishes
// before the next interface is tried.
GameObject* HandlerOf(GameObject* hit) {
  if (GameObject* g = FindHandler<IPointerDownHandler>(hit)) return g;
  if (GameObject* g = FindHandler<IPointerClickHandler>(hit)) return g;
  return FindHandler<IPointerUpHandler>(hit);
}

bool Within(const GameObject* g, const GameObject* root) {
  for (; g; g = g->Parent())
    if (g == root) return true;
  return false;
}

// The union of the world boxes of the visible sprites under `go`.
bool SpriteBox(GameObject* go, Rect& box) {
  bool any = false;
  for (SpriteRenderer* r : go->GetComponentsInChildren<SpriteRenderer>(false)) {
    if (!r->IsVisible()) continue;
    Rect b = r->Bounds();
    if (b.w <= 0 || b.h <= 0) continue;
    if (!any) {
      box = b;
      any = true;
      continue;
    }
    // Boxes {0,0,10,10} and {20,5,10,10} join to {0,0,30,15}; the centre (15, 7.5) then lies in
    // the gap between the two sprites.
    float x0 = std::min(box.x, b.x), y0 = std::min(box.y, b.y);
    float x1 = std::max(box.x + box.w, b.x + b.w), y1 = std::max(box.y + box.h, b.y + b.h);
    box = {x0, y0, x1 - x0, y1 - y0};
  }
  return any;
}
}  // namespace

void SetWorldTapReceiver(WorldTapReceiver fn) { GameReceiver() = std::move(fn); }
void SetUiTapPassThrough(UiTapPassThrough fn) { PassThrough() = std::move(fn); }

bool DrawnTapPoint(GameObject* go, const std::string& path, Vec2& out, std::string& err) {
  if (go->GetComponent<RectTransform>()) {
    UiTapPoint(go, out);
  } else {
    Rect box;
    if (!SpriteBox(go, box)) {
      err = "nothing is drawn for '" + path + "' (no visible sprite on it or its active children)";
      return false;
    }
    out = Input::WorldToPlayArea(box.Center());
  }
  // The edges count as on screen. `out` is already written when this fails.
  if (out.x < 0 || out.x > kPlayWidth || out.y < 0 || out.y > kPlayHeight) {
    err = fmt::format("'{}' is drawn off the screen (its middle is at {:.1f} {:.1f})", path, out.x, out.y);
    return false;
  }
  return true;
}

TapReach TapReachAt(Vec2 p) {
  TapReach r;
  RaycastResult ui = EventSystem::RaycastUI(p);
  if (ui.Valid()) {
    r.ui = true;
    r.hit = ui.gameObject.Get();
    r.receiver = HandlerOf(r.hit);
    // A UI element without a handler still blocks the world: `hit` is set and `receiver` stays
    // null.
    if (!(r.receiver && PassThrough() && PassThrough()(r.receiver))) return r;
    if (GameReceiver())
      if (GameObject* g = GameReceiver()(Input::PlayAreaToWorld(p))) {
        r.ui = false;
        r.hit = r.receiver = g;
      }
    return r;
  }
  Vec2 w = Input::PlayAreaToWorld(p);
  if (GameReceiver()) {
    if (GameObject* g = GameReceiver()(w)) {
      r.hit = r.receiver = g;
      return r;
    }
  }
  r.hit = PhysicsPointerHit(w);
  r.receiver = HandlerOf(r.hit);
  return r;
}

bool AimTap(const std::string& path, Vec2& out, std::string& err) {
  World& world = World::Get();
  GameObject* go = world.FindByPath(path, true);
  if (!go) {
    // The second lookup includes inactive objects and only picks the message.
    err = world.FindByPath(path) ? "'" + path + "' is not active" : "no object at '" + path + "'";
    return false;
  }
  if (!DrawnTapPoint(go, path, out, err)) return false;
  TapReach reach = TapReachAt(out);
  // A handler on a parent does not count: aiming at a label whose button is its parent is refused,
  // since the button is not inside the label.
  if (reach.receiver && Within(reach.receiver, go)) return true;
  std::string at = fmt::format("a tap at {:.1f} {:.1f}, the middle of what is drawn for '{}',", out.x, out.y, path);
  if (reach.receiver)
    err = at + " would reach '" + reach.receiver->Path() + "' instead";
  else if (reach.hit)
    err = at + " lands on " + (reach.ui ? "the UI element '" : "'") + reach.hit->Path() + "', which takes no taps";
  else
    err = at + " reaches nothing there";
  return false;
}

}  // namespace rt
