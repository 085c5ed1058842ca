#include "core/PointerDownTrigger.h"

void PointerDownTrigger::OnPointerDown() { downEvent.Invoke(); }

RT_REGISTER(PointerDownTrigger) {
  b.Field("downEvent", &PointerDownTrigger::downEvent).Method("OnPointerDown", &PointerDownTrigger::OnPointerDown);
}
