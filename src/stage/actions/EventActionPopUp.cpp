#include "stage/actions/EventActionPopUp.h"

#include "stage/popups/PopEvent.h"

RT_REGISTER(EventActionPopUp) {
  b.Base<EventAction>("EventAction")
      .Field("popEvent", &EventActionPopUp::popEvent)
      .Method("StartEventAction", &EventActionPopUp::StartEventAction);
}

void EventActionPopUp::StartEventAction() {
  if (PopEvent* p = popEvent.Get()) p->PopOn();
}
