#pragma once
// A door that first opens a close-up door pop-up; once its cabinet door is open
// a tap goes straight through.
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class CabinetDoor;
class PopEvent;
class EventActionPort;

class EventActionSideDoor : public EventAction {
  RT_COMPONENT(EventActionSideDoor)
 public:
  bool ifOpenGo = true;
  rt::Ref<CabinetDoor> cabinetDoor;
  rt::Ref<PopEvent> doorPopEvent;
  rt::Ref<EventActionPort> eventActionPort;

  void StartEventAction() override;
  void ClickOpenDoor();
  void ClickOpenDoorNotClose();
};
