/*
 * Holds one advertisement together with the action and owner of the latest caller, which the event
 * handlers read later. The handlers are public because ConnectRewardedAdEvents calls them by name.
 */
#pragma once
// An older single-slot rewarded-advertisement manager (nothing in the game calls it).
#include <functional>
#include <memory>
#include <string>

#include "core/LocaleUtils.h"
#include "core/MySingleton.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/services/ads.h"

class RewardAdManager : public MySingleton<RewardAdManager> {
  RT_COMPONENT(RewardAdManager)
 public:
  std::shared_ptr<rt::Ad> rewardedAd;
  std::string adUnitId_Android = "local-test-rewarded";
  std::string adUnitId_IOS = "local-test-rewarded";
  // Empty until Start fills it; RewardAdThing also takes its unit id from here.
  std::string targetAdUnitId;
  std::function<void()> targetRewardAction;
  rt::Ref<rt::Object> targetActionOwner;
  // Tells "no owner given" from "owner destroyed", as targetActionOwner tests false in both cases.
  bool hasActionOwner = false;
  rt::LocalizedString locale_Loading{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};

  void RequestRewardedAd();
  bool SetRewaradAndCall(std::function<void()> rewardAction, rt::Object* owner = nullptr);

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(const rt::AdReward& reward);
  void HandleRewardedAdClosed();

  void Start() override;
  void OnDestroy() override;
};
