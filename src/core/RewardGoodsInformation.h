#pragma once
// One reward of a stage clear: a fixed goods item or a random box of a kind,
// offered from a number of stars on.
#include "engine/scene/reflect.h"
#include "core/ValueEvent.h"

class GoodsInformation;

struct RewardGoodsInformation {
  enum class RewardGoodsCategory { Dress = 0, MyRoom = 1 };

  int getLevel = 0;
  bool isRandom = true;
  rt::Ref<GoodsInformation> goodsInformation;
  RewardGoodsCategory rewardGoodsCategory = RewardGoodsCategory::Dress;
  bool isHaveGetRequire = false;
  GoodsEvent requireEvent;

  // Grants the reward (a random one as one box of its kind).
  void GetMyGoods();
  bool CheckIsGot();

  // Global flag of the stage's random reward: one per stage for both kinds.
  static std::string RandomGotKey(const std::string& stageId);

  static void RtReflect(rt::TypeBuilder<RewardGoodsInformation>& b);
};

RT_ENUM_NAMES(RewardGoodsInformation::RewardGoodsCategory, "Dress", "MyRoom")
