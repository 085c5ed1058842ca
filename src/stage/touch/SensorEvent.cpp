#include "stage/touch/SensorEvent.h"

RT_REGISTER(SensorEvent) { b.Field("sensorEvent", &SensorEvent::sensorEvent); }
