/*
 * Declares a component that owns its advertisement but borrows the unit id from a linked
 * RewardAdManager.
 */
#pragma once
// A scene component holding its own rewarded advertisement; its handlers only log.
#include <memory>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/services/ads.h"

// A forward declaration is enough for the reference below; the source file includes the full class
// to read its unit id.
class RewardAdManager;

class RewardAdThing : public rt::Component {
  RT_COMPONENT(RewardAdThing)
 public:
  rt::Ref<RewardAdManager> myRewardAdManager;
  std::shared_ptr<rt::Ad> rewardedAd;

  void Init();
  void RequestRewardedAd();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const rt::AdReward& reward);

  void OnDestroy() override;
};
