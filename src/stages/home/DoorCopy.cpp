/*
 * Registers a component that has no fields, methods or behaviour.
 */
#include "stages/home/DoorCopy.h"

RT_REGISTER(DoorCopy) {}
