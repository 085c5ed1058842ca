#pragma once
// Rectangles of screen interface elements, laid out against their parent.
//
// Layout values use the usual UI conventions, y up: anchors (0, 0) are the
// parent's lower-left corner and (1, 1) its upper-right; a positive
// anchoredPosition.y moves an element up. The top-most rectangle (normally a
// Canvas) always covers the whole 180 x 320 play area. Computed rectangles are
// returned in play-area units, (0, 0) top-left, y down, like touch positions.
//
// The GameObject's transform scale (x, y) scales an element about its pivot,
// children included; its position and rotation are not used by UI layout.
#include "engine/core/math.h"
#include "engine/render/view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {

class Canvas;

class RectTransform : public Component {
  RT_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Placement of an element's local space (origin at its pivot, y up) in the
  // canvas (origin at the play area's lower-left corner, y up).
  struct Frame {
    Vec2 origin;                 // the pivot, in canvas units
    Vec2 scale{1, 1};            // accumulated scale
    Rect local{0, 0, 180, 320};  // the rectangle relative to the pivot, lower-left corner, unscaled
  };
  Frame ComputeFrame() const;

  // Size before scale (the "rect" of the element).
  Vec2 Size() const {
    Rect l = ComputeFrame().local;
    return {l.w, l.h};
  }
  Rect LocalRect() const { return ComputeFrame().local; }
  // The element's rectangle in play-area units (y down, x/y top-left), scale applied.
  Rect PlayAreaRect() const;
  Vec2 PlayAreaPivot() const;
  Vec2 PlayAreaCenter() const { return PlayAreaRect().Center(); }
  bool ContainsPlayAreaPoint(Vec2 p) const;
  // Point in this element's local space (relative to its pivot, y up, unscaled).
  Vec2 PlayAreaToLocal(Vec2 p) const;
  Vec2 LocalToPlayArea(Vec2 local) const;

  // World-to-UI mapping through the main camera (Input's camera mapping):
  // where the pivot appears in the world, and moving it over a world point.
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 world);
  // Moves the pivot to a play-area point by changing anchoredPosition.
  void SetPlayAreaPivot(Vec2 p);

  // Sets the size along one axis (0 x, 1 y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The rectangle this one is laid out in: nearest ancestor RectTransform, or null at the top.
  RectTransform* ParentRect() const;
  // The nearest Canvas at or above this element, and the top-most one.
  Canvas* GetCanvas() const;
  Canvas* RootCanvas() const;

  // Setters for tweens and game code.
  void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
  void SetSizeDelta(Vec2 s) { sizeDelta = s; }
};

// Play-area size constants shared by the UI (the drawing's own play area).
constexpr float kPlayAreaWidth = kPlayWidth;
constexpr float kPlayAreaHeight = kPlayHeight;

// The play-area point a walkthrough taps for a UI object: the centre of its rectangle.
bool UiTapPoint(const GameObject* go, Vec2& out);

}  // namespace rt
