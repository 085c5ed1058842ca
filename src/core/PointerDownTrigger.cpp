#include "core/PointerDownTrigger.h"

void PointerDownTrigger::OnPointerDown(rt::PointerEventData&) { Press(); }
void PointerDownTrigger::Press() { downEvent.Invoke(); }

RT_REGISTER(PointerDownTrigger) {
  b.Field("downEvent", &PointerDownTrigger::downEvent).Method("Press", &PointerDownTrigger::Press);
}
