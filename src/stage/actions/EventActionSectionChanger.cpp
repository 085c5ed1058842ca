/*
 * Registers the section passage under its base type, with no fields.
 */
#include "stage/actions/EventActionSectionChanger.h"

RT_REGISTER(EventActionSectionChanger) { b.Base<EventAction>(); }
