/*
 * Sends a tap straight into the port when ifOpenGo is set and the cabinet door is open, and
 * otherwise opens the door pop-up, from which the click methods go on to the port.
 */
#include "stage/actions/EventActionSideDoor.h"

#include "core/GameManager.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/EventActionPort.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(EventActionSideDoor) {
  b.Base<EventAction>();
  RT_FIELD(ifOpenGo);
  RT_FIELD(cabinetDoor);
  RT_FIELD(doorPopEvent);
  RT_FIELD(eventActionPort);
  RT_METHOD(StartEventAction);
  RT_METHOD(ClickOpenDoor);
  RT_METHOD(ClickOpenDoorNotClose);
}

void EventActionSideDoor::StartEventAction() {
  if (ifOpenGo && cabinetDoor && cabinetDoor->isOpenSaver.GetValue()) {
    if (eventActionPort) eventActionPort->StartEventAction();
    return;
  }
  if (doorPopEvent) doorPopEvent->PopOn();
}

void EventActionSideDoor::ClickOpenDoor() {
  if (doorPopEvent) doorPopEvent->PopOffNoSound();
  if (eventActionPort) eventActionPort->StartEventAction();
}

// Leaves the pop-up showing until fadeOutAction fires. The closing is added before the port
// starts, and the copied reference is tested when it runs because the pop-up may be gone by then.
void EventActionSideDoor::ClickOpenDoorNotClose() {
  rt::Ref<PopEvent> pop = doorPopEvent;
  if (GameManager* gm = GameManager::Instance())
    gm->fadeOutAction.Add([pop] {
      if (pop) pop->PopOffNoSound();
    });
  if (eventActionPort) eventActionPort->StartEventAction();
}
