/*
 * Registers the eight scene actions by name and decides, kind by kind, whether a trigger takes an
 * event. The answer is worked out from the current bindings on each call, so a newly filled action
 * counts from the next query.
 */
#include "engine/ui/event_trigger.h"

namespace rt {

RT_REGISTER(EventTrigger) {
  RT_FIELD(onPointerDown);
  RT_FIELD(onPointerUp);
  RT_FIELD(onPointerClick);
  RT_FIELD(onPointerEnter);
  RT_FIELD(onPointerExit);
  RT_FIELD(onBeginDrag);
  RT_FIELD(onDrag);
  RT_FIELD(onEndDrag);
}

bool EventTrigger::TakesEvent(PointerEventKind k) const {
  // A code listener is told of every kind, so one listener makes the trigger take them all.
  if (!listeners.Empty()) return true;
  switch (k) {
    case PointerEventKind::Down: return !onPointerDown.Empty();
    case PointerEventKind::Up: return !onPointerUp.Empty();
    case PointerEventKind::Click: return !onPointerClick.Empty();
    case PointerEventKind::Enter: return !onPointerEnter.Empty();
    case PointerEventKind::Exit: return !onPointerExit.Empty();
    case PointerEventKind::BeginDrag: return !onBeginDrag.Empty();
    // A drag needs the drag event itself.
    case PointerEventKind::Drag: return !onDrag.Empty() || !onBeginDrag.Empty() || !onEndDrag.Empty();
    case PointerEventKind::EndDrag: return !onEndDrag.Empty();
    default: return false;
  }
}

}  // namespace rt
