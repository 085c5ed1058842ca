/*
 * Stores three hooks, shows the object, and passes pointer events on to them until the object is
 * hidden again.
 */
#include "stage/touch/GroundBlockTouch.h"

RT_REGISTER(GroundBlockTouch) { RT_METHOD(GroundBlockTouchOff); }

void GroundBlockTouch::GroundBlockTouchOn(Hook down, Hook up, Hook drag) {
  downAction = std::move(down);
  upAction = std::move(up);
  dragAction = std::move(drag);
  gameObject()->SetActive(true);
}

void GroundBlockTouch::GroundBlockTouchOff() { gameObject()->SetActive(false); }

void GroundBlockTouch::OnPointerDown(rt::PointerEventData& e) {
  // Calls a copy, so a hook may replace downAction through GroundBlockTouchOn without destroying
  // the function that is still running.
  if (auto fn = downAction) fn(e);
}
void GroundBlockTouch::OnPointerUp(rt::PointerEventData& e) {
  if (auto fn = upAction) fn(e);
}
void GroundBlockTouch::OnDrag(rt::PointerEventData& e) {
  if (auto fn = dragAction) fn(e);
}
