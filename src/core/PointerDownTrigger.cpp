/*
 * A pointer press and a direct Press call run the same event.
 */
#include "core/PointerDownTrigger.h"

void PointerDownTrigger::OnPointerDown(rt::PointerEventData&) { Press(); }
void PointerDownTrigger::Press() { downEvent.Invoke(); }

RT_REGISTER(PointerDownTrigger) {
  RT_FIELD(downEvent);
  RT_METHOD(Press);
}
