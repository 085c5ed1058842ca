/*
 * Registers the marker with the reflection layer; it has no fields to load.
 */
#include "core/ObjectCapturer.h"

RT_REGISTER(ObjectCapturer) {}
