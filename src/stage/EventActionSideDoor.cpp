/*
 * Registers a side door action with its port and the ifOpenGo flag, and exposes one start and two
 * click methods by name. The three bodies are empty, so the port is not started from here.
 */
#include "stage/EventActionSideDoor.h"

#include "stage/EventActionPort.h"

RT_REGISTER(EventActionSideDoor) {
  b.Base<EventAction>("EventAction")
      .Field("ifOpenGo", &EventActionSideDoor::ifOpenGo)
      .Field("eventActionPort", &EventActionSideDoor::eventActionPort)
      .Method("StartEventAction", &EventActionSideDoor::StartEventAction)
      .Method("ClickOpenDoor", &EventActionSideDoor::ClickOpenDoor)
      .Method("ClickOpenDoorNotClose", &EventActionSideDoor::ClickOpenDoorNotClose);
}

void EventActionSideDoor::StartEventAction() {}
// Registered by name apart from ClickOpenDoorNotClose. The two do not call each other, so a change
// to one does not reach the other.
void EventActionSideDoor::ClickOpenDoor() {}
void EventActionSideDoor::ClickOpenDoorNotClose() {}
