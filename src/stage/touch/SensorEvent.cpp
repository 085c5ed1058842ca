/*
 * Registers SensorEvent and its single event field with the reflection system.
 */
#include "stage/touch/SensorEvent.h"

RT_REGISTER(SensorEvent) { RT_FIELD(sensorEvent); }
