#include "title/SpeedRunBackLabel.h"

#include "engine/render/sprite_renderer.h"
#include "title/SpeedRunPanel.h"

RT_REGISTER(SpeedRunBackLabel) {
  b.Base<PoolObjectBase>("PoolObjectBase")
      .Field("speedRunPanel", &SpeedRunBackLabel::speedRunPanel)
      .Field("spriteRenderers", &SpeedRunBackLabel::spriteRenderers)
      .Field("speed", &SpeedRunBackLabel::speed)
      .Field("makeTopHeight", &SpeedRunBackLabel::makeTopHeight)
      .Field("makeBottomHeight", &SpeedRunBackLabel::makeBottomHeight)
      .Field("destroyHeight", &SpeedRunBackLabel::destroyHeight)
      .Field("gap", &SpeedRunBackLabel::gap);
}

void SpeedRunBackLabel::Update() {}
