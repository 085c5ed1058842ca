#pragma once
// The advertisement manager: one interstitial (at most every `showGapMinute`
// minutes) and the one rewarded slot every rewarded caller uses. The reward
// action runs only when the advertisement reports the reward earned.
#include <functional>
#include <memory>
#include <string>

#include "core/LocaleUtils.h"
#include "core/MySingleton.h"
#include "core/StringSaver.h"
#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/services/ads.h"

class MyAdManager : public MySingleton<MyAdManager> {
  RT_COMPONENT(MyAdManager)
 public:
  class AdRewardClass {
   public:
    std::string rewardStr = "rewardStr";
    std::shared_ptr<rt::Ad> rewardedAd;
    std::function<void()> targetOpenAction;
    std::function<void()> targetRewardAction;
    // When the caller named an owner, its actions are dropped once the owner is gone.
    rt::Ref<rt::Object> targetActionOwner;
    bool hasActionOwner = false;

    // Shows the rewarded advertisement (true), or the not-ready notice (false).
    // In debug mode with advertisements passed, runs the open then the reward
    // action at once and returns true. `owner` (optional): the object the actions
    // belong to; they never run after it is destroyed.
    bool TryShowReward(std::function<void()> rewardAction, std::function<void()> openAction = {},
                       rt::Object* owner = nullptr);
    void Init();
    void RequestRewardedAd();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const rt::AdReward& reward);
    void HandleRewardedAdClosed();

    static void RtReflect(rt::TypeBuilder<AdRewardClass>& b);

   private:
    bool OwnerAlive() const { return !hasActionOwner || static_cast<bool>(targetActionOwner); }
  };

  // Unit ids of the local stand-in service; the live ones are settings.
  static inline const std::string reward_adUnitId_Android_TEST = "local-test-rewarded";
  static inline const std::string reward_adUnitId_IOS_TEST = "local-test-rewarded";
  static inline const std::string inter_adUnitId_Android_TEST = "local-test-interstitial";
  static inline const std::string inter_adUnitId_IOS_TEST = "local-test-interstitial";

  bool useTestIds = true;
  float retryWaitSeconds = 5;  // the shared wait of both retry routines
  AdRewardClass storePanelAdCoinReward;
  std::string reward_adUnitId_Android = reward_adUnitId_Android_TEST;
  std::string reward_adUnitId_IOS = reward_adUnitId_IOS_TEST;
  rt::LocalizedString locale_Loading{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
  std::string targetRewardAdUnitId;  // run time
  std::shared_ptr<rt::Ad> interstitial;
  std::string inter_adUnitId_Android = inter_adUnitId_Android_TEST;
  std::string inter_adUnitId_IOS = inter_adUnitId_IOS_TEST;
  std::string targetinterAdUnitId;  // never used
  float showGapMinute = 20;
  StringSaver lastShowInterTimeSaver{"lastShowInterTimeSaver", "Nothing", false, ""};

  // True when an interstitial was shown (or passed in debug mode).
  bool TryShowInterstitial();
  void InitReward();
  void RequestInterstitial();
  void LoadRetryRewardAd(AdRewardClass* slot);
  void LoadRetryInterAd();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpening();
  void HandleOnAdClosed();

  // The one-button notice shown when no rewarded advertisement is ready, with its sound.
  static void ShowNotReadyNotice(const rt::LocalizedString& loadingText);
  // Debug mode with advertisements passed over.
  static bool PassAds();
  // "Now" as written into log lines and the saver (ISO 8601).
  static std::string NowText();

  void Start() override;
  void OnDestroy() override;

 private:
  rt::Routine RetryRewardRoutine(AdRewardClass* slot);
  rt::Routine RetryInterRoutine();
};
