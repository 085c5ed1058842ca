/*
 * Registers the marker with reflection; it exposes no fields.
 */
#include "title/StageDoorButton.h"

RT_REGISTER(StageDoorButton) {}
