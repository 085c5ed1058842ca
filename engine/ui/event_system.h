#pragma once
// Pointer events from fingers: raycasts against the UI (top-most canvas and
// sibling first) and then, where no UI element is hit, against the world
// through a pluggable hook (the physics module's point query).
//
// Each finger is one pointer, the mouse included: an element is entered when
// a finger comes down on it or slides onto it, and exited when the finger
// slides off or lifts. A click is delivered on release when the release lands
// on the same handler that took the press, and no drag took the press over.
#include <functional>
#include <vector>

#include "engine/ui/pointer_events.h"

namespace rt {

class EventSystem {
 public:
  // Every UI element under a play-area point that takes raycasts, top-most first.
  static std::vector<RaycastResult> RaycastAllUI(Vec2 playAreaPoint);
  static RaycastResult RaycastUI(Vec2 playAreaPoint);
  // The UI first; else the world hook at the point through the camera.
  static RaycastResult Raycast(Vec2 playAreaPoint);
  static bool IsPointOverUI(Vec2 playAreaPoint) { return RaycastUI(playAreaPoint).Valid(); }
  // The finger is down and its press began on UI.
  static bool PressBeganOverUI(int fingerId);

  // Returns the object hit at a world point, or null.
  using WorldRaycast = std::function<GameObject*(Vec2 worldPoint)>;
  static void SetWorldRaycast(WorldRaycast fn);
  // Told around the handlers of every press and release: the object hit (or
  // null) and the one taking the press (or null). Lets game code see what a
  // press set going. One watcher; null removes it.
  enum class Dispatch { PressBegin, PressEnd, ReleaseBegin, ReleaseEnd };
  using PressWatcher = std::function<void(Dispatch phase, GameObject* hit, GameObject* taker)>;
  static void SetPressWatcher(PressWatcher fn);
  // Presses what a finger at the point reaches, as the pointer `e` (handed on
  // from another press): the hit's first down handler (which may hand the
  // press on), else its first click handler, else its first release handler,
  // the watcher told around it, as for a finger's press. `accept` may refuse
  // the hit. Sets e's raycasts and `pointerPress` to what takes the release
  // and the click, and returns it; null (e untouched) when nothing is pressed.
  static GameObject* PressAt(PointerEventData& e, Vec2 playAreaPoint,
                             const std::function<bool(const RaycastResult&)>& accept = nullptr);

  // Movement (play-area units) from the press before a drag begins.
  static float DragThreshold();
  static void SetDragThreshold(float units);
  // Off: fingers are ignored; pointers in progress are cancelled.
  static void SetEnabled(bool on);
  static bool IsEnabled();

  // The current state of a finger's pointer, or null.
  static const PointerEventData* PointerData(int fingerId);
  // One step: reads Input's touches and sends the events (the UI system runs this).
  static void Process();
  // Forgets every pointer without sending events (tests, world clears).
  static void Reset();
};

}  // namespace rt
