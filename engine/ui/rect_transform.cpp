/*
 * Turns anchors, pivot, offsets and scale into a rectangle by walking up the parents to the top of
 * the UI tree. ComputeFrame is the one source of placement: the rectangle, point-mapping and pivot
 * methods build on it and recompute it on each call, so a changed field shows at once. Frames are
 * y up and results y down, with two small helpers flipping between them. The setters invert the
 * same sums, so they must change along with ComputeFrame.
 */
#include "engine/ui/rect_transform.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace rt {

RT_REGISTER(RectTransform) {
  RT_FIELD(anchorMin);
  RT_FIELD(anchorMax);
  RT_FIELD(pivot);
  RT_FIELD(anchoredPosition);
  RT_FIELD(sizeDelta);
}

RectTransform* RectTransform::ParentRect() const {
  for (GameObject* g = gameObject()->Parent(); g; g = g->Parent())
    if (auto* r = g->GetComponent<RectTransform>()) return r;
  return nullptr;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  RectTransform* parent = ParentRect();
  Vec3 ls = gameObject()->transform.LocalScale();
  if (!parent) {
    // The top of a UI tree covers the play area, whatever its own values say.
    Frame f;
    f.origin = {0, 0};
    f.scale = {1, 1};
    f.local = {0, 0, kPlayAreaWidth, kPlayAreaHeight};
    return f;
  }
  Frame p = parent->ComputeFrame();
  // The parent's rectangle is relative to its own pivot, so pmin is usually negative below the top
  // level.
  Vec2 pmin{p.local.x, p.local.y};
  Vec2 psize{p.local.w, p.local.h};
  Vec2 aMin{pmin.x + anchorMin.x * psize.x, pmin.y + anchorMin.y * psize.y};
  Vec2 aMax{pmin.x + anchorMax.x * psize.x, pmin.y + anchorMax.y * psize.y};
  // Under a 180 x 320 top, centre anchors, centre pivot and sizeDelta 100 x 100 put the origin at
  // (90, 160) and local at (-50, -50, 100, 100).
  Vec2 size = aMax - aMin + sizeDelta;
  Vec2 pivotInParent{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                     aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  Frame f;
  // Only the parent's scale moves the pivot; the element's own scale enters below, so scaling
  // leaves the pivot in place.
  f.origin = {p.origin.x + pivotInParent.x * p.scale.x, p.origin.y + pivotInParent.y * p.scale.y};
  f.scale = {p.scale.x * ls.x, p.scale.y * ls.y};
  f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return f;
}

namespace {
Vec2 CanvasToPlayArea(Vec2 c) { return {c.x, kPlayAreaHeight - c.y}; }
Vec2 PlayAreaToCanvas(Vec2 p) { return {p.x, kPlayAreaHeight - p.y}; }
}  // namespace

Rect RectTransform::PlayAreaRect() const {
  Frame f = ComputeFrame();
  Vec2 a = CanvasToPlayArea({f.origin.x + f.local.x * f.scale.x, f.origin.y + f.local.y * f.scale.y});
  Vec2 b = CanvasToPlayArea({f.origin.x + (f.local.x + f.local.w) * f.scale.x,
                             f.origin.y + (f.local.y + f.local.h) * f.scale.y});
  // The y flip swaps bottom and top, and a negative scale swaps sides, so the corners are sorted
  // to keep width and height non-negative.
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::PlayAreaPivot() const { return CanvasToPlayArea(ComputeFrame().origin); }

bool RectTransform::ContainsPlayAreaPoint(Vec2 p) const { return PlayAreaRect().Contains(p); }

Vec2 RectTransform::PlayAreaToLocal(Vec2 p) const {
  Frame f = ComputeFrame();
  Vec2 c = PlayAreaToCanvas(p) - f.origin;
  // An axis scaled to zero has no inverse and gives 0.
  return {f.scale.x != 0 ? c.x / f.scale.x : 0, f.scale.y != 0 ? c.y / f.scale.y : 0};
}

Vec2 RectTransform::LocalToPlayArea(Vec2 local) const {
  Frame f = ComputeFrame();
  return CanvasToPlayArea({f.origin.x + local.x * f.scale.x, f.origin.y + local.y * f.scale.y});
}

Vec3 RectTransform::WorldPosition() const {
  Vec2 w = Input::PlayAreaToWorld(PlayAreaPivot());
  return {w.x, w.y, 0};
}

void RectTransform::SetWorldPosition(Vec3 world) { SetPlayAreaPivot(Input::WorldToPlayArea(world.xy())); }

void RectTransform::SetPlayAreaPivot(Vec2 p) {
  RectTransform* parent = ParentRect();
  if (!parent) return;  // the top of a tree does not move
  Frame pf = parent->ComputeFrame();
  Vec2 now = PlayAreaPivot();
  Vec2 d = PlayAreaToCanvas(p) - PlayAreaToCanvas(now);
  // anchoredPosition is in the parent's units, so the parent's scale divides the move: 10 units
  // down under scale 2 takes 5 off y. An axis with zero parent scale is left alone.
  if (pf.scale.x != 0) anchoredPosition.x += d.x / pf.scale.x;
  if (pf.scale.y != 0) anchoredPosition.y += d.y / pf.scale.y;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* parent = ParentRect();
  float parentSize = 0;
  if (parent) {
    Rect pl = parent->LocalRect();
    parentSize = axis == 0 ? pl.w : pl.h;
  }
  // Inverse of the size sum in ComputeFrame: anchors 0 to 1 in a 180 wide parent and a size of 150
  // give -30.
  if (axis == 0) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize;
  else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize;
}

Canvas* RectTransform::GetCanvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Canvas* RectTransform::RootCanvas() const {
  Canvas* top = nullptr;
  // Keeps overwriting on the way up, so the last Canvas found is the top-most.
  for (GameObject* g = gameObject(); g; g = g->Parent())
    if (auto* c = g->GetComponent<Canvas>()) top = c;
  return top;
}

// Leaves out untouched when it returns false.
bool UiTapPoint(const GameObject* go, Vec2& out) {
  if (!go) return false;
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return false;
  out = rt->PlayAreaCenter();
  return true;
}

}  // namespace rt
