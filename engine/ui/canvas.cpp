/*
 * Works out what an object inherits from its ancestors: the canvas that sorts it, the combined
 * group switches and the clip rectangle. Each answer comes from a fresh walk up the parents with
 * nothing stored here, so a changed field or parent counts at the next call.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_system.h"

namespace rt {

RT_REGISTER(Canvas) {
  RT_FIELD(sortingOrder);
  RT_FIELD(overrideSorting);
  RT_METHOD(SetOverrideSorting);
  RT_METHOD(SetSortingOrder);
}

RT_REGISTER(CanvasGroup) {
  RT_FIELD(alpha);
  RT_FIELD(interactable);
  RT_FIELD(blocksRaycasts);
  RT_FIELD(ignoreParentGroups);
  RT_METHOD(SetAlpha);
}

RT_REGISTER(RectMask2D) {
  RT_FIELD(paddingMin);
  RT_FIELD(paddingMax);
}

void Canvas::OnEnable() { UiSystem::EnsureSystems(); }

namespace {
const Canvas* ParentCanvas(const Canvas* c) {
  // Starting at the parent keeps c itself out of the search.
  GameObject* p = c->gameObject()->Parent();
  return p ? p->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

bool Canvas::IsRootCanvas() const { return ParentCanvas(this) == nullptr; }

bool Canvas::IsSortingRoot() const { return overrideSorting || IsRootCanvas(); }

const Canvas* Canvas::SortingRoot() const {
  // Needs no null check: a canvas without a parent canvas is a sorting root and ends the loop.
  const Canvas* c = this;
  while (!c->IsSortingRoot()) c = ParentCanvas(c);
  return c;
}

int Canvas::EffectiveSortingOrder() const { return SortingRoot()->sortingOrder; }

GroupState GroupStateOf(const GameObject* go) {
  GroupState s;
  for (const GameObject* g = go; g; g = g->Parent()) {
    bool stop = false;
    for (auto* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->Enabled()) continue;
      s.alpha *= cg->alpha;
      s.interactable = s.interactable && cg->interactable;
      s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
      // The ignoring group's own values still count, as do other groups on the same object; only
      // the parents are left out.
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

Rect RectMask2D::ClipRect() const {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return {};
  Rect r = rt->PlayAreaRect();
  // Padding is given y up: bottom trims the lower edge, top the upper one.
  r.x += paddingMin.x;
  // With height 100, bottom padding 10 and top padding 20, y moves by 20 and the height becomes
  // 70.
  r.w -= paddingMin.x + paddingMax.x;
  r.y += paddingMax.y;
  r.h -= paddingMin.y + paddingMax.y;
  if (r.w < 0) r.w = 0;
  if (r.h < 0) r.h = 0;
  return r;
}

bool ClipRectOf(const GameObject* go, Rect& out) {
  bool any = false;
  for (const GameObject* g = go; g; g = g->Parent()) {
    auto* m = g->GetComponent<RectMask2D>();
    if (!m || !m->Enabled()) continue;
    Rect r = m->ClipRect();
    // The first mask overwrites whatever the caller left in out; later ones can only narrow it.
    // Without a mask out stays untouched.
    out = any ? IntersectRects(out, r) : r;
    any = true;
  }
  return any;
}

}  // namespace rt
