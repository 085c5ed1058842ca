/*
 * Registers the type with reflection and publishes no fields of its own.
 */
#include "stage/TouchEvent.h"

RT_REGISTER(TouchEvent) {}
