#pragma once
// Canvases (screen-space overlays over the play area), canvas groups and
// rectangular masks.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {

class RectTransform;

// A screen-space overlay drawn above the world. Top-level canvases are drawn
// in sortingOrder (equal orders in scene order, later on top); a canvas inside
// another one joins its parent's drawing unless it overrides the sorting.
class Canvas : public Component {
  RT_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  // True for a top-level canvas or a nested one that overrides the sorting:
  // such a canvas is drawn (and hit) as a batch of its own.
  bool IsSortingRoot() const;
  // The order this canvas's batch is drawn with.
  int EffectiveSortingOrder() const;
  // The canvas whose batch this one's elements belong to.
  const Canvas* SortingRoot() const;
  bool IsRootCanvas() const;

  void OnEnable() override;

  // Switches the own order on or off (the coin counter's "sort on settings panel").
  void SetOverrideSorting(bool on) { overrideSorting = on; }
  void SetSortingOrder(int order) { sortingOrder = order; }
};

// Opacity and input switches for a subtree. Nested groups multiply alpha and
// AND their switches, unless a group ignores its parents.
class CanvasGroup : public Component {
  RT_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void SetAlpha(float a) { alpha = a; }
  float GetAlpha() const { return alpha; }
};

// What the groups above (and on) an object say, combined.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* go);

// Clips the drawing and the pointer hits of its children to its rectangle
// (a scroll view's viewport).
class RectMask2D : public Component {
  RT_COMPONENT(RectMask2D)
 public:
  // Extra space kept inside the rectangle: left, bottom, right, top.
  Vec2 paddingMin;  // left, bottom
  Vec2 paddingMax;  // right, top
  Rect ClipRect() const;  // play-area units
};

// The clip rectangle for an object from every active RectMask2D on or above
// it; false when nothing clips it. An empty intersection gives a
// zero-sized rectangle.
bool ClipRectOf(const GameObject* go, Rect& out);

}  // namespace rt
