/*
 * Collects the current stage's rewards for one level, has the clear panel build their slots, then
 * ends each slot's fade so that it shows immediately.
 */
#include "debug/DebugRewardTestPanel.h"

#include "core/PoolingManagerUIBase.h"
#include "core/GoodsInformation.h"
#include "core/RewardGoodsInformation.h"
#include "engine/ui/canvas.h"
#include "stage/layout/StageInformation.h"
#include "ui/RewardSlot.h"
#include "ui/StageClearPanel.h"
#include "ui/UiTween.h"

RT_REGISTER(DebugRewardTestPanel) {
  RT_METHOD(ClickRewardTestButton);
}

std::vector<RewardGoodsInformation*> DebugRewardTestPanel::RewardsOfLevel(StageInformation& stage, int getLevel) {
  std::vector<RewardGoodsInformation*> out;
  for (RewardGoodsInformation& r : stage.rewardInformation.rewardGoodsInformations) {
    if (r.getLevel != getLevel) continue;
    if (r.isHaveGetRequire) {
      // The requirement event answers through requireFilter, so the flag is cleared before each
      // call; otherwise an earlier reward's pass would carry over. A reward whose event leaves it
      // false is dropped.
      stage.requireFilter = false;
      r.requireEvent.Invoke(r.goodsInformation.Get());
      if (!stage.requireFilter) continue;
    }
    // The pointers refer to the stage's own table and last only as long as it is unchanged.
    out.push_back(&r);
  }
  return out;
}

void DebugRewardTestPanel::ClickRewardTestButton(int getLevel) {
  StageClearPanel* panel = StageClearPanel::Find();
  StageInformation* stage = StageInformation::Current();
  if (!panel || !stage) return;
  if (PoolingManagerUIBase* pool = panel->rewardslotPoolingManager.Get()) pool->ClearPopList();
  panel->targetRewardList.clear();
  panel->MakeSlots(RewardsOfLevel(*stage, getLevel));
  if (PoolingManagerUIBase* pool = panel->rewardslotPoolingManager.Get())
    for (auto& ref : pool->popList)
      if (auto* slot = dynamic_cast<RewardSlot*>(ref.Get()); slot && slot->myCg) {
        // The tween is killed before alpha is set, since a running one would overwrite it.
        UiTween::Kill(slot->myCg.Get());
        slot->myCg->alpha = 1;
      }
}
