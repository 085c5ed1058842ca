/*
 * Keeps one rewarded advertisement loaded and runs a stored action when its reward is earned.
 * Start picks the unit id and makes the first request; closing or a failed load makes the next.
 * SetRewaradAndCall stores the action and then shows the advertisement, or falls back on the
 * notice it shares with MyAdManager.
 */
#include "services/RewardAdManager.h"

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "services/RewardedAdEvents.h"
#include "services/MyAdManager.h"

RT_REGISTER(RewardAdManager) {
  RT_FIELD(adUnitId_Android);
  RT_FIELD(adUnitId_IOS);
  RT_FIELD(locale_Loading);
}

void RewardAdManager::Start() {
  // Set before the request below, which passes this id to the service.
  targetAdUnitId = adUnitId_Android;
  rt::Services::Ads().Initialize([] {});
  RequestRewardedAd();
}

void RewardAdManager::OnDestroy() {
  if (rewardedAd) rewardedAd->Destroy();
}

void RewardAdManager::RequestRewardedAd() {
  rewardedAd = rt::Services::Ads().CreateAd(rt::AdFormat::Rewarded, targetAdUnitId);
  ConnectRewardedAdEvents(*rewardedAd, this);
  rewardedAd->Load();
}

bool RewardAdManager::SetRewaradAndCall(std::function<void()> rewardAction, rt::Object* owner) {
  // Stored before Show, since HandleUserEarnedReward reads it later. A new call replaces the
  // earlier action and owner.
  targetRewardAction = std::move(rewardAction);
  targetActionOwner = owner;
  hasActionOwner = owner != nullptr;
  bool loaded = rewardedAd && rewardedAd->IsLoaded();
  rt::Log("@@@SetRewaradAndCall  {}  {}", loaded ? "True" : "False", MyAdManager::NowText());
  if (loaded) {
    rewardedAd->Show();
    return true;
  }
  MyAdManager::ShowNotReadyNotice(locale_Loading);
  return false;
}

void RewardAdManager::HandleRewardedAdLoaded() { rt::Log("@@@HandleRewardedAdLoaded {}", MyAdManager::NowText()); }

void RewardAdManager::HandleRewardedAdFailedToLoad(const std::string&) {
  rt::Log("@@@FailedToLoad {}", MyAdManager::NowText());
  RequestRewardedAd();
}

void RewardAdManager::HandleRewardedAdOpening() { rt::Log("@@@HandleRewardedAdOpening {}", MyAdManager::NowText()); }

void RewardAdManager::HandleRewardedAdFailedToShow(const std::string&) {
  rt::Log("@@@FailedToShow {}", MyAdManager::NowText());
}

void RewardAdManager::HandleUserEarnedReward(const rt::AdReward&) {
  if (!targetRewardAction) return;
  // The flag keeps an action given without an owner runnable, although its reference is empty too.
  if (hasActionOwner && !targetActionOwner) return;  // its owner is gone
  targetRewardAction();
}

void RewardAdManager::HandleRewardedAdClosed() {
  rt::Log("@@@HandleRewardedAdClosed {}", MyAdManager::NowText());
  RequestRewardedAd();
}
