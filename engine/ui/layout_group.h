#pragma once
// Automatic layout: rows, columns and grids of children, a component that
// sizes an element to its content, and per-child layout overrides.
//
// Layout runs each frame before pointer events and before drawing (and on
// UiSystem::UpdateLayout). Groups place their active children from the top
// left of the padded rectangle: a child's anchors become its parent's top-left
// corner and its anchoredPosition / sizeDelta are set from the layout.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/text.h"

namespace rt {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void RtReflect(TypeBuilder<RectOffset>& b) {
    RT_FIELD(left);
    RT_FIELD(right);
    RT_FIELD(top);
    RT_FIELD(bottom);
  }
};

// Per-child values for layout groups; negative = not set.
class LayoutElement : public Component {
  RT_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
};

class LayoutGroup : public Component {
  RT_COMPONENT(LayoutGroup)
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children in the element's current rectangle.
  virtual void Arrange() {}
  // Size wanted to hold the children, play-area units.
  virtual Vec2 PreferredSize() { return {0, 0}; }
  // Active children that take part (not ignoring layout), in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
};

// A row (horizontal) or a column (vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  RT_COMPONENT(HorizontalOrVerticalLayoutGroup)
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void Arrange() override;
  Vec2 PreferredSize() override;

 protected:
  bool vertical_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  RT_COMPONENT(HorizontalLayoutGroup)
 public:
  HorizontalLayoutGroup() { vertical_ = false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  RT_COMPONENT(VerticalLayoutGroup)
 public:
  VerticalLayoutGroup() { vertical_ = true; }
};

class GridLayoutGroup : public LayoutGroup {
  RT_COMPONENT(GridLayoutGroup)
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{20, 20};
  Vec2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  Vec2 PreferredSize() override;
  // Columns and rows used for `childCount` children in a rectangle of `size`.
  Vec2i CellCounts(int childCount, Vec2 size) const;
};

// Sizes the element on an axis to what its content wants (a layout group's
// preferred size, else a text's or image's).
class ContentSizeFitter : public Component {
  RT_COMPONENT(ContentSizeFitter)
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

// Preferred size of an element for layout: LayoutElement values, else its
// layout group's, else its graphic's (a sprite's or text's size), else 0.
Vec2 LayoutPreferredSize(RectTransform* rt);
// Lays out `root` and everything below it, parents first.
void ApplyLayoutTree(RectTransform* root);

}  // namespace rt

RT_ENUM_NAMES(rt::GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
RT_ENUM_NAMES(rt::GridLayoutGroup::Axis, "Horizontal", "Vertical")
RT_ENUM_NAMES(rt::GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount")
RT_ENUM_NAMES(rt::ContentSizeFitter::FitMode, "Unconstrained", "PreferredSize")
