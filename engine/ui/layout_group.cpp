/*
 * Sizes and places UI children in rows, columns and grids. ApplyLayoutTree walks from the root
 * down, fitting an object to its content and then letting its group place the children, so a
 * parent's result is settled before its children read their own sizes. Wanted sizes travel the
 * other way: LayoutPreferredSize asks a group, which asks its children through ChildSize, and so
 * on down. Arrange writes straight into the children's RectTransforms, replacing their anchors, so
 * manual placement of a laid-out child doesn't last.
 */
#include "engine/ui/layout_group.h"

#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace rt {

RT_REGISTER(LayoutElement) {
  RT_FIELD(ignoreLayout);
  RT_FIELD(preferredWidth);
  RT_FIELD(preferredHeight);
}

RT_REGISTER(LayoutGroup) {
  RT_FIELD(padding);
  RT_FIELD(childAlignment);
}

RT_REGISTER(HorizontalOrVerticalLayoutGroup) {
  b.Base<LayoutGroup>();
  RT_FIELD(spacing);
  RT_FIELD(childControlWidth);
  RT_FIELD(childControlHeight);
  RT_FIELD(childForceExpandWidth);
  RT_FIELD(childForceExpandHeight);
  RT_FIELD(reverseArrangement);
}
// The row and column groups add no fields of their own; the shared code tells them apart by
// vertical_.
RT_REGISTER(HorizontalLayoutGroup) { b.Base<HorizontalOrVerticalLayoutGroup>(); }
RT_REGISTER(VerticalLayoutGroup) { b.Base<HorizontalOrVerticalLayoutGroup>(); }

RT_REGISTER(GridLayoutGroup) {
  b.Base<LayoutGroup>();
  RT_FIELD(cellSize);
  RT_FIELD(spacing);
  RT_FIELD(startCorner);
  RT_FIELD(startAxis);
  RT_FIELD(constraint);
  RT_FIELD(constraintCount);
}

RT_REGISTER(ContentSizeFitter) {
  RT_FIELD(horizontalFit);
  RT_FIELD(verticalFit);
}

namespace {

// Places a child by its top-left corner (x right, y down from the parent's
// top-left corner) and size.
void SetChild(RectTransform* c, float x, float y, float w, float h) {
  // With both anchors on one point, sizeDelta is the size itself. anchoredPosition places the
  // pivot with y up, so y turns negative: top 10, height 20 and pivot 0.5 give -20.
  c->anchorMin = c->anchorMax = {0, 1};
  c->sizeDelta = {w, h};
  c->anchoredPosition = {x + c->pivot.x * w, -y - (1 - c->pivot.y) * h};
}

// Looks past disabled components, so a disabled one doesn't hide an enabled one of the same type
// behind it.
template <typename T>
T* EnabledComponent(const GameObject* go) {
  for (auto* c : go->GetComponents<T>())
    if (c->Enabled()) return c;
  return nullptr;
}

}  // namespace

// Keeps the children's order, which becomes the layout order. Arrange and PreferredSize both start
// from this list, so an ignored child neither gets a place nor adds to the wanted size.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* ch : gameObject()->Children()) {
    if (!ch->ActiveSelf()) continue;
    auto* rt = ch->GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* le = EnabledComponent<LayoutElement>(ch); le && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

// Settles each axis on its own: a non-negative LayoutElement value wins, then the group's wish, or
// the graphic's when there is no enabled group. A preferredWidth of 80 with height -1 on an image
// wanting 32 by 32 gives 80 by 32.
Vec2 LayoutPreferredSize(RectTransform* rt) {
  Vec2 out{-1, -1};
  GameObject* go = rt->gameObject();
  if (auto* le = EnabledComponent<LayoutElement>(go)) out = {le->preferredWidth, le->preferredHeight};
  if (out.x < 0 || out.y < 0) {
    Vec2 p{-1, -1};
    if (auto* g = EnabledComponent<LayoutGroup>(go)) p = g->PreferredSize();
    else if (auto* gr = EnabledComponent<Graphic>(go)) p = gr->PreferredSize();
    if (out.x < 0) out.x = p.x;
    if (out.y < 0) out.y = p.y;
  }
  // Nothing says: nothing wanted. (Falling back to the current size would let
  // a group feed its own output back in and drift from frame to frame.)
  if (out.x < 0) out.x = 0;
  if (out.y < 0) out.y = 0;
  return out;
}

namespace {
// Size a child brings to a group on one axis: preferred when the group
// controls that axis or the child fits itself to its content, else its own.
float ChildSize(RectTransform* c, int axis, bool control) {
  // A fitting child is resized to its preferred size later in the tree walk, so the group must
  // reserve that size now, not the one it has at present.
  bool fits = false;
  if (auto* f = EnabledComponent<ContentSizeFitter>(c->gameObject()))
    fits = (axis == 0 ? f->horizontalFit : f->verticalFit) == ContentSizeFitter::FitMode::PreferredSize;
  if (control || fits) {
    Vec2 p = LayoutPreferredSize(c);
    return axis == 0 ? p.x : p.y;
  }
  Vec2 s = c->Size();
  return axis == 0 ? s.x : s.y;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::Arrange() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  std::vector<RectTransform*> kids = LayoutChildren();
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  // Must come before the spacing sum: size() - 1 is unsigned and would wrap for an empty list.
  if (kids.empty()) return;
  Vec2 size = rt->Size();
  // From here on, main is the axis the children follow and cross the other one, so one body serves
  // both rows and columns.
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  const float padStartMain = vertical_ ? padding.top : padding.left;
  const float padStartCross = vertical_ ? padding.left : padding.top;
  const float innerMain = (vertical_ ? size.y - padding.top - padding.bottom : size.x - padding.left - padding.right);
  const float innerCross = (vertical_ ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom);
  const float alignMain = vertical_ ? AnchorY(childAlignment) : AnchorX(childAlignment);
  const float alignCross = vertical_ ? AnchorX(childAlignment) : AnchorY(childAlignment);

  std::vector<float> sizes;
  float total = spacing * static_cast<float>(kids.size() - 1);
  for (auto* c : kids) {
    sizes.push_back(ChildSize(c, main, controlMain));
    total += sizes.back();
  }
  float extra = 0;
  // Shares spare room equally, whatever the children's sizes. With 320 inside, spacing 10 and
  // children of 50 and 100, the total is 160, so each gets 80 more and the slots are 130 and 180.
  // Children that overflow are not shrunk.
  if (expandMain && total < innerMain) {
    extra = (innerMain - total) / static_cast<float>(kids.size());
    total = innerMain;
  }
  // After expansion the total equals the inner size and this shift is zero; when children overflow
  // it is negative, so centred content sticks out on both sides.
  float pos = padStartMain + (innerMain - total) * alignMain;
  for (size_t i = 0; i < kids.size(); ++i) {
    RectTransform* c = kids[i];
    float slot = sizes[i] + extra;
    // A controlled child fills its slot; an uncontrolled one keeps its size and is aligned within
    // the slot.
    float m = controlMain ? slot : sizes[i];
    float mOff = pos + (slot - m) * alignMain;
    float cs = ChildSize(c, cross, controlCross);
    // Across the line a controlled child is stretched or capped to the inner size. An uncontrolled
    // child keeps its size even with force expand on.
    if (controlCross) cs = expandCross ? innerCross : std::min(cs, innerCross);
    float cOff = padStartCross + (innerCross - cs) * alignCross;
    if (vertical_) SetChild(c, cOff, mOff, cs, m);
    else SetChild(c, mOff, cOff, m, cs);
    pos += slot + spacing;
  }
}

// Adds sizes along the main axis and takes the largest across it. A column of 40 by 20 and 60 by
// 20 with spacing 5 and no padding wants 60 by 45; an empty group wants just its padding.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
  std::vector<RectTransform*> kids = LayoutChildren();
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  float sum = kids.empty() ? 0 : spacing * static_cast<float>(kids.size() - 1), widest = 0;
  for (auto* c : kids) {
    sum += ChildSize(c, main, controlMain);
    widest = std::max(widest, ChildSize(c, cross, controlCross));
  }
  float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
  return vertical_ ? Vec2{widest + padX, sum + padY} : Vec2{sum + padX, widest + padY};
}

// Gives columns and rows, each at least 1, so callers can divide by them. A fixed count wins over
// startAxis; a flexible grid fits as many cells as it can along startAxis and derives the other
// count, rounding up: 7 children in 3 columns need 3 rows.
Vec2i GridLayoutGroup::CellCounts(int n, Vec2 size) const {
  n = std::max(n, 1);
  float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
  int cols = 1, rows = 1;
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    rows = ceilDiv(n, cols);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = ceilDiv(n, rows);
  } else if (startAxis == Axis::Horizontal) {
    float step = cellSize.x + spacing.x;
    // The last cell has no spacing after it, so one spacing is added before dividing: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small term keeps rounding error
    // from losing a cell that just fits.
    cols = step > 0 ? std::max(1, static_cast<int>(std::floor((innerW + spacing.x + 1e-3f) / step))) : 1;
    rows = ceilDiv(n, cols);
  } else {
    float step = cellSize.y + spacing.y;
    rows = step > 0 ? std::max(1, static_cast<int>(std::floor((innerH + spacing.y + 1e-3f) / step))) : 1;
    cols = ceilDiv(n, rows);
  }
  return {cols, rows};
}

void GridLayoutGroup::Arrange() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  std::vector<RectTransform*> kids = LayoutChildren();
  int n = static_cast<int>(kids.size());
  if (n == 0) return;
  Vec2 size = rt->Size();
  Vec2i counts = CellCounts(n, size);
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  int ax, ay;
  if (startAxis == Axis::Horizontal) {
    // Cuts the grid down to the cells in use, so alignment works on what is really there: 2
    // children in a 5-column grid are centred as 2 columns.
    ax = std::clamp(counts.x, 1, n);
    ay = std::clamp(counts.y, 1, ceilDiv(n, counts.x));
  } else {
    ay = std::clamp(counts.y, 1, n);
    ax = std::clamp(counts.x, 1, ceilDiv(n, counts.y));
  }
  float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
  float reqW = ax * cellSize.x + (ax - 1) * spacing.x, reqH = ay * cellSize.y + (ay - 1) * spacing.y;
  float sx = padding.left + (innerW - reqW) * AnchorX(childAlignment);
  float sy = padding.top + (innerH - reqH) * AnchorY(childAlignment);
  bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      // Fills along startAxis first, then steps to the next row or column.
      px = i % ax;
      py = i / ax;
    } else {
      py = i % ay;
      px = i / ay;
    }
    // Other corners mirror the cell index: in 3 columns from the right, column 0 becomes 2, so an
    // unfinished row hugs the right side.
    if (right) px = ax - 1 - px;
    if (lower) py = ay - 1 - py;
    SetChild(kids[i], sx + px * (cellSize.x + spacing.x), sy + py * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

Vec2 GridLayoutGroup::PreferredSize() {
  int n = static_cast<int>(LayoutChildren().size());
  auto* rt = gameObject()->GetComponent<RectTransform>();
  Vec2 size = rt ? rt->Size() : Vec2{};
  Vec2i c = CellCounts(n, size);
  // CellCounts treats no children as one, which would make an empty grid ask for a cell.
  if (n == 0) c = {0, 0};
  float w = padding.left + padding.right + c.x * cellSize.x + std::max(0, c.x - 1) * spacing.x;
  float h = padding.top + padding.bottom + c.y * cellSize.y + std::max(0, c.y - 1) * spacing.y;
  // A flexible grid fills the width it has and grows downwards (or the reverse).
  if (constraint == Constraint::Flexible) {
    // The current width decided the column count, so it is handed back unchanged and the height
    // follows from it.
    if (startAxis == Axis::Horizontal) w = size.x;
    else h = size.y;
  }
  return {w, h};
}

void ApplyLayoutTree(RectTransform* root) {
  if (!root) return;
  GameObject* go = root->gameObject();
  // Checks the ancestors once; below the root, testing each object itself is enough, because an
  // inactive one drops its whole subtree.
  if (!go->ActiveInHierarchy()) return;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->ActiveSelf()) continue;
    if (auto* rt = g->GetComponent<RectTransform>()) {
      // Fitting comes before Arrange, which reads this object's size to place the children.
      if (auto* f = EnabledComponent<ContentSizeFitter>(g)) {
        bool fx = f->horizontalFit == ContentSizeFitter::FitMode::PreferredSize;
        bool fy = f->verticalFit == ContentSizeFitter::FitMode::PreferredSize;
        if (fx || fy) {
          Vec2 p = LayoutPreferredSize(rt);
          if (fx) rt->SetSizeWithCurrentAnchors(0, p.x);
          if (fy) rt->SetSizeWithCurrentAnchors(1, p.y);
        }
      }
      if (auto* lg = EnabledComponent<LayoutGroup>(g)) lg->Arrange();
    }
    const auto& ch = g->Children();
    // Pushed in reverse so that the first child is popped first. Children are visited even when
    // this object has no RectTransform.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace rt
