#include "engine/ui/event_trigger.h"

namespace rt {

RT_REGISTER(EventTrigger) {
  b.Field("onPointerDown", &EventTrigger::onPointerDown)
      .Field("onPointerUp", &EventTrigger::onPointerUp)
      .Field("onPointerClick", &EventTrigger::onPointerClick)
      .Field("onPointerEnter", &EventTrigger::onPointerEnter)
      .Field("onPointerExit", &EventTrigger::onPointerExit)
      .Field("onBeginDrag", &EventTrigger::onBeginDrag)
      .Field("onDrag", &EventTrigger::onDrag)
      .Field("onEndDrag", &EventTrigger::onEndDrag);
}

bool EventTrigger::TakesEvent(PointerEventKind k) const {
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
