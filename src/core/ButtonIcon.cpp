/*
 * Moves an icon between its rest position and a spot downValue below it. Both moves start from the
 * position recorded in Awake, not the current one, so repeated presses do not add up.
 */
#include "core/ButtonIcon.h"

#include "engine/ui/rect_transform.h"

// Screen icons are placed by their RectTransform; plain objects by their local position.
rt::Vec2 ButtonIcon::GetPos() const {
  rt::GameObject* go = myTrf ? myTrf.Get() : gameObject();
  if (auto* rt_ = go->GetComponent<rt::RectTransform>()) return rt_->anchoredPosition;
  return go->transform.LocalPosition().xy();
}

void ButtonIcon::SetPos(rt::Vec2 p) {
  rt::GameObject* go = myTrf ? myTrf.Get() : gameObject();
  if (auto* rt_ = go->GetComponent<rt::RectTransform>()) {
    rt_->anchoredPosition = p;
    return;
  }
  rt::Vec3 l = go->transform.LocalPosition();
  go->transform.SetLocalPosition({p.x, p.y, l.z});
}

// A later move made elsewhere is not picked up: the next release puts the icon back here.
void ButtonIcon::Awake() { originPosition = GetPos(); }
void ButtonIcon::SetDownPosition() { SetPos({originPosition.x, originPosition.y - downValue}); }
void ButtonIcon::SetUpPosition() { SetPos(originPosition); }

RT_REGISTER(ButtonIcon) {
  RT_FIELD(myTrf);
  RT_FIELD(downValue);
  RT_METHOD(SetDownPosition);
  RT_METHOD(SetUpPosition);
}
