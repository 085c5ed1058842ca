#pragma once
// Pointer events on UI elements and world objects.
//
// A component receives an event by deriving from the matching handler
// interface as well as from Component:
//
//   class Lever : public rt::Component, public rt::IPointerClickHandler {
//     void OnPointerClick(rt::PointerEventData& e) override { ... }
//   };
//
// Down, up, click and the drag events go to the first object, from the one
// hit up through its parents, that has an enabled handler for them. Enter and
// exit go to every object between the one hit and the first ancestor shared
// with the previous hit.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace rt {

struct RaycastResult {
  Ref<GameObject> gameObject;
  bool isUI = false;
  Vec2 playAreaPosition;
  Vec2 worldPosition;  // the point through the camera
  int sortingOrder = 0;
  bool Valid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
  int pointerId = -1;          // the finger id
  Vec2 position;               // play-area units, y down
  Vec2 pixelPosition;          // window pixels
  Vec2 delta;                  // movement since the previous event, play-area units
  Vec2 pressPosition;          // where the press began
  Vec2 worldPosition;          // position through the camera
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // object under the pointer
  Ref<GameObject> pointerPress;     // object that took the press (and gets the click); a down handler may set it to hand the press on
  Ref<GameObject> rawPointerPress;  // object hit at the press, handler or not
  Ref<GameObject> pointerDrag;      // object that takes drag events
  bool eligibleForClick = false;
  bool dragging = false;
  int clickCount = 0;
  double clickTime = 0;
  bool used = false;
  void Use() { used = true; }
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
// A press landed on an object that takes drags (scroll views stop coasting here).
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

enum class PointerEventKind { Down, Up, Click, Enter, Exit, InitializePotentialDrag, BeginDrag, Drag, EndDrag };

template <typename H> struct HandlerKind;
template <> struct HandlerKind<IPointerDownHandler> { static constexpr auto value = PointerEventKind::Down; };
template <> struct HandlerKind<IPointerUpHandler> { static constexpr auto value = PointerEventKind::Up; };
template <> struct HandlerKind<IPointerClickHandler> { static constexpr auto value = PointerEventKind::Click; };
template <> struct HandlerKind<IPointerEnterHandler> { static constexpr auto value = PointerEventKind::Enter; };
template <> struct HandlerKind<IPointerExitHandler> { static constexpr auto value = PointerEventKind::Exit; };
template <> struct HandlerKind<IInitializePotentialDragHandler> {
  static constexpr auto value = PointerEventKind::InitializePotentialDrag;
};
template <> struct HandlerKind<IBeginDragHandler> { static constexpr auto value = PointerEventKind::BeginDrag; };
template <> struct HandlerKind<IDragHandler> { static constexpr auto value = PointerEventKind::Drag; };
template <> struct HandlerKind<IEndDragHandler> { static constexpr auto value = PointerEventKind::EndDrag; };

// A component implementing handlers it may leave unused (an event trigger
// with only some events bound) says which events it takes, so that the others
// go on to its parents (a drag on a bound button still scrolls its list).
struct ISelectiveHandler {
  virtual ~ISelectiveHandler() = default;
  virtual bool TakesEvent(PointerEventKind kind) const = 0;
};

template <typename H>
bool IsHandler(const Component* c) {
  if (!dynamic_cast<const H*>(c) || !c->IsActiveAndEnabled()) return false;
  auto* sel = dynamic_cast<const ISelectiveHandler*>(c);
  return !sel || sel->TakesEvent(HandlerKind<H>::value);
}

// Handler lookup shared by the event system and tests.
template <typename H>
bool HasHandler(const GameObject* go) {
  if (!go || !go->ActiveInHierarchy()) return false;
  for (auto& c : go->Components())
    if (IsHandler<H>(c.get())) return true;
  return false;
}
// The first object from `go` up through its parents with an enabled handler.
template <typename H>
GameObject* FindHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->Parent())
    if (HasHandler<H>(g)) return g;
  return nullptr;
}
// Calls `fn` on every enabled handler on `go`; returns whether there was one.
// Handlers are collected first: one may deactivate or destroy the object.
template <typename H, typename F>
bool ExecuteOn(GameObject* go, F&& fn) {
  if (!go || !go->ActiveInHierarchy()) return false;
  std::vector<Ref<Component>> targets;
  for (auto& c : go->Components())
    if (IsHandler<H>(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.Get();
    if (c && c->IsActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  }
  return !targets.empty();
}

}  // namespace rt
