#pragma once
// Previews the clear panel's rewards of one star level: every slot at once.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

struct RewardGoodsInformation;
class StageInformation;

class DebugRewardTestPanel : public rt::Component {
  RT_COMPONENT(DebugRewardTestPanel)
 public:
  void ClickRewardTestButton(int getLevel);
  // The stage's rewards of that level that pass their requirement, in table order.
  static std::vector<RewardGoodsInformation*> RewardsOfLevel(StageInformation& stage, int getLevel);
};
