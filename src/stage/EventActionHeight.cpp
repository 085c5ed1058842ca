/*
 * Registers an event action with a height action and a height value; starting it has no effect on
 * either.
 */
#include "stage/EventActionHeight.h"

RT_REGISTER(EventActionHeight) {
  b.Base<EventAction>("EventAction")
      .Field("heightAction", &EventActionHeight::heightAction)
      .Field("myHeight", &EventActionHeight::myHeight)
      .Method("StartEventAction", &EventActionHeight::StartEventAction);
}

// Reachable both directly and under its registered name. It returns at once, so triggering it
// repeatedly is the same as once.
void EventActionHeight::StartEventAction() {}
