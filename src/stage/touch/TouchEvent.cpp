/*
 * Registers TouchEvent with the reflection system, without fields or methods.
 */
#include "stage/touch/TouchEvent.h"

RT_REGISTER(TouchEvent) {}
