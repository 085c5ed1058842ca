#pragma once
// Editor-bound pointer events on any UI element or world object (with a
// collider the world raycast finds): each event runs its scene action; code
// can listen to all of them with the pointer data.
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ISelectiveHandler {
  RT_COMPONENT(EventTrigger)
 public:
  SceneAction onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit;
  SceneAction onBeginDrag, onDrag, onEndDrag;
  Event<PointerEventKind, const PointerEventData&> listeners;

  void OnPointerDown(PointerEventData& e) override { Fire(PointerEventKind::Down, onPointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(PointerEventKind::Up, onPointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(PointerEventKind::Click, onPointerClick, e); }
  void OnPointerEnter(PointerEventData& e) override { Fire(PointerEventKind::Enter, onPointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(PointerEventKind::Exit, onPointerExit, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(PointerEventKind::BeginDrag, onBeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(PointerEventKind::Drag, onDrag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(PointerEventKind::EndDrag, onEndDrag, e); }
  // Takes only the events something listens to.
  bool TakesEvent(PointerEventKind k) const override;

 private:
  void Fire(PointerEventKind k, const SceneAction& a, const PointerEventData& e) {
    a.Invoke();
    listeners.Invoke(k, e);
  }
};

}  // namespace rt
