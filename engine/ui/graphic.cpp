/*
 * Registers a graphic's fields and supplies the default hit test, which misses when the object has
 * no RectTransform.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace rt {

RT_REGISTER(Graphic) {
  RT_FIELD(color);
  RT_FIELD(raycastTarget);
  RT_METHOD(SetAlpha);
}

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 p) const {
  auto* rt = rectTransform();
  return rt && rt->ContainsPlayAreaPoint(p);
}

}  // namespace rt
