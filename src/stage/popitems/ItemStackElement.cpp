/*
 * Moves one piece to the spot its pile works out for its index, and hands presses back to the
 * pile. The pile sets itself and the index on the piece before asking for a position; with no pile
 * the target is the piece's own place.
 */
#include "stage/popitems/ItemStackElement.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/items/ItemInformation.h"
#include "stage/popitems/ItemStackParent.h"

RT_REGISTER(ItemStackElement) {
  b.Base<PoolObjectBase>();
  RT_FIELD(itemStackParent);
  RT_FIELD(myItemInformation);
  RT_FIELD(upGap);
  RT_FIELD(myTouchRen);
  RT_FIELD(myRen);
  RT_METHOD(ClickThis);
}

rt::Vec2 ItemStackElement::Position() const {
  rt::Vec3 p = Trf()->transform.Position();
  return {p.x, p.y};
}

rt::Vec2 ItemStackElement::GetTargetPosition() const {
  return itemStackParent ? itemStackParent->TargetPositionOf(myStackIndex) : Position();
}

void ItemStackElement::SetPositionToTargetPosition() {
  rt::Vec2 t = GetTargetPosition();
  Trf()->transform.SetPosition({t.x, t.y, 0});
}

void ItemStackElement::FallBySpeed() {
  if (!itemStackParent) return;
  rt::Vec2 t = GetTargetPosition();
  rt::Vec2 p = Position();
  if (t.y >= p.y) return;  // at or below its target: rests
  float dx = t.x - p.x, dy = t.y - p.y;
  float dist = std::hypot(dx, dy);
  float step = itemStackParent->fallSpeed * rt::Time::deltaTime();
  // Landing exactly when the step covers the distance prevents overshoot: at speed 160 a 0.1 s
  // frame steps 16, so a piece 10 away snaps.
  if (step >= dist) {
    SetPositionToTargetPosition();
    return;
  }
  Trf()->transform.SetPosition({p.x + dx / dist * step, p.y + dy / dist * step, 0});
}

void ItemStackElement::SetStackIndex(int index) {
  myStackIndex = index;
  // Above whatever the piece was authored at (a pop-up's pieces sit over its
  // backdrop, which is also what taps are sorted by).
  if (orderBase_ < 0) orderBase_ = myRen ? myRen->sortingOrder : 0;
  // With an authored order of 10, index 0 draws at 11 and index 2 at 13; later calls start from
  // the same 10.
  if (myRen) myRen->sortingOrder = orderBase_ + index + 1;
  if (myTouchRen) myTouchRen->sortingOrder = orderBase_ + index + 1;
}

void ItemStackElement::ClickThis() {
  if (itemStackParent) itemStackParent->ElementPressed(this);
}

void ItemStackElement::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
