/*
 * Loads a rewarded advertisement for one scene component and logs its events. Init makes the first
 * request and closing makes the next, while a failed load is only logged. The unit id comes from
 * the linked RewardAdManager.
 */
#include "services/RewardAdThing.h"

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "services/RewardedAdEvents.h"
#include "services/RewardAdManager.h"

RT_REGISTER(RewardAdThing) {
  RT_FIELD(myRewardAdManager);
  RT_METHOD(Init);
  RT_METHOD(RequestRewardedAd);
}

void RewardAdThing::Init() { RequestRewardedAd(); }

void RewardAdThing::OnDestroy() {
  if (rewardedAd) rewardedAd->Destroy();
}

void RewardAdThing::RequestRewardedAd() {
  // The manager fills targetAdUnitId in its Start, so a request made earlier, or with no manager
  // linked, passes an empty id.
  std::string unit = myRewardAdManager ? myRewardAdManager->targetAdUnitId : std::string();
  rewardedAd = rt::Services::Ads().CreateAd(rt::AdFormat::Rewarded, unit);
  // The component is both guard and target, so events stop reaching it once it is destroyed.
  ConnectRewardedAdEvents(*rewardedAd, this);
  rewardedAd->Load();
}

void RewardAdThing::HandleRewardedAdLoaded() { rt::Log("HandleRewardedAdLoaded event received"); }

void RewardAdThing::HandleRewardedAdFailedToLoad(const std::string& message) {
  rt::Log("HandleRewardedAdFailedToLoad event received with message: {}", message);
}

void RewardAdThing::HandleRewardedAdOpening() { rt::Log("HandleRewardedAdOpening event received"); }

void RewardAdThing::HandleRewardedAdFailedToShow(const std::string& message) {
  rt::Log("HandleRewardedAdFailedToShow event received with message: {}", message);
}

void RewardAdThing::HandleRewardedAdClosed() {
  rt::Log("HandleRewardedAdClosed event received");
  RequestRewardedAd();
}

void RewardAdThing::HandleUserEarnedReward(const rt::AdReward& reward) {
  rt::Log("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
}
