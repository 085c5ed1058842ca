/*
 * Opens the linked PopEvent when the action starts; with none linked, nothing happens.
 */
#include "stage/actions/EventActionPopUp.h"

#include "stage/popups/PopEvent.h"

RT_REGISTER(EventActionPopUp) {
  b.Base<EventAction>();
  RT_FIELD(popEvent);
  RT_METHOD(StartEventAction);
}

void EventActionPopUp::StartEventAction() {
  if (PopEvent* p = popEvent.Get()) p->PopOn();
}
