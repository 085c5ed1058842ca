/*
 * Registers the zone's fields and debug button, and stores the size it is given.
 */
#include "stage/layout/BlackZone.h"

RT_REGISTER(BlackZone) {
  RT_FIELD(visualTrf);
  RT_FIELD(visualRen);
  RT_FIELD(targetPlusV2);
  RT_FIELD(debugSize);
  RT_METHOD(DebugButton);
}

void BlackZone::SetSize(rt::Vec2, rt::Vec2 targetSize) { nowSize = targetSize; }
