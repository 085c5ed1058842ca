/*
 * Links an action and its EventObject in both directions at Awake, leaving any link that is
 * already set untouched.
 */
#include "stage/actions/EventAction.h"

#include "stage/actions/EventObject.h"

RT_REGISTER(EventAction) { RT_FIELD(eventObject); }

void EventAction::BindToEventObject() {
  if (!eventObject) eventObject = gameObject()->GetComponent<EventObject>();
  if (EventObject* eo = eventObject.Get())
    if (!eo->eventAction) eo->eventAction = this;
}

void EventAction::Awake() { BindToEventObject(); }
