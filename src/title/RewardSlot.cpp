/*
 * Registers a pooled slot's links and sends pointer presses to the same ClickThis that is
 * registered by name.
 */
#include "title/RewardSlot.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "title/StageClearPanel.h"

RT_REGISTER(RewardSlot) {
  b.Base<PoolingObjectUIBase>("PoolingObjectUIBase")
      .Field("stageClearPanel", &RewardSlot::stageClearPanel)
      .Field("myCg", &RewardSlot::myCg)
      .Field("myIcon", &RewardSlot::myIcon)
      .Method("ClickThis", &RewardSlot::ClickThis);
}

void RewardSlot::Renewal() {}
// Callers must be ready for null.
RewardGoodsInformation* RewardSlot::GetMyRewardGoodsInfo() { return nullptr; }
void RewardSlot::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
void RewardSlot::ClickThis() {}
