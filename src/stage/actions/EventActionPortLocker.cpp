/*
 * Registers the passage action under its base type, with no fields.
 */
#include "stage/actions/EventActionPortLocker.h"

RT_REGISTER(EventActionPortLocker) { b.Base<EventAction>(); }
