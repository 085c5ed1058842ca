#include "stage/layout/BlackZone.h"

RT_REGISTER(BlackZone) {
  b.Field("visualTrf", &BlackZone::visualTrf)
      .Field("visualRen", &BlackZone::visualRen)
      .Field("targetPlusV2", &BlackZone::targetPlusV2)
      .Field("debugSize", &BlackZone::debugSize)
      .Method("DebugButton", &BlackZone::DebugButton);
}

void BlackZone::SetSize(rt::Vec2, rt::Vec2 targetSize) { nowSize = targetSize; }
