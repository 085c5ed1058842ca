/*
 * Grants a stage reward and tells whether it has been granted. A fixed reward leaves both to its
 * goods item; a random one adds a box through DataManager and sets a flag, which the check reads
 * back.
 */
#include "core/RewardGoodsInformation.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GoodsInformation.h"
#include "core/SaverSupport.h"

void RewardGoodsInformation::RtReflect(rt::TypeBuilder<RewardGoodsInformation>& b) {
  RT_FIELD(getLevel);
  RT_FIELD(isRandom);
  RT_FIELD(goodsInformation);
  RT_FIELD(rewardGoodsCategory);
  RT_FIELD(isHaveGetRequire);
  RT_FIELD(requireEvent);
}

std::string RewardGoodsInformation::RandomGotKey(const std::string& stageId) {
  return stageId + ".StageReward.RandomDressBox.IsGot";
}

void RewardGoodsInformation::GetMyGoods() {
  if (!isRandom) {
    if (GoodsInformation* g = goodsInformation.Get()) g->AddHaveThis(true);
    return;
  }
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  if (rewardGoodsCategory == RewardGoodsCategory::MyRoom) dm->AddRandomBoxMyroom();
  else dm->AddRandomBoxDress();
  // The flag is filed under the stage current at this moment, so CheckIsGot finds it only while
  // the same stage is current.
  dm->SetBool(RandomGotKey(saver_support::NowStageId()), true);
}

// A missing goods item or store counts as not granted.
bool RewardGoodsInformation::CheckIsGot() {
  if (!isRandom) {
    GoodsInformation* g = goodsInformation.Get();
    return g && g->CheckHaveThis();
  }
  DataManager* dm = DataManager::Instance();
  return dm && dm->GetBool(RandomGotKey(saver_support::NowStageId()), false);
}
