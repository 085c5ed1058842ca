/*
 * Keeps one interstitial and one rewarded advertisement loaded and shows them on request. Start
 * initialises the service, picks the rewarded unit id and requests both. Events then drive the
 * cycle: closing an advertisement requests its successor, and a failed load starts a routine that
 * waits and requests again. The interstitial is limited by a saved time, while the rewarded slot
 * holds the caller's actions until the open and earned events run them.
 */
#include "services/MyAdManager.h"

#include <chrono>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/hud/UIManager.h"
#include "ui/SelectPanel.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "services/RewardedAdEvents.h"

void MyAdManager::AdRewardClass::RtReflect(rt::TypeBuilder<AdRewardClass>& b) {
  RT_FIELD(rewardStr);
}

RT_REGISTER(MyAdManager) {
  RT_FIELD(useTestIds);
  RT_FIELD(retryWaitSeconds);
  RT_FIELD(storePanelAdCoinReward);
  RT_FIELD(reward_adUnitId_Android);
  RT_FIELD(reward_adUnitId_IOS);
  RT_FIELD(locale_Loading);
  RT_FIELD(inter_adUnitId_Android);
  RT_FIELD(inter_adUnitId_IOS);
  RT_FIELD(showGapMinute);
  RT_FIELD(lastShowInterTimeSaver);
}

std::string MyAdManager::NowText() { return rt::Clock::ToIso(rt::Clock::Now()); }

// Both debug flags must be set; without a GameManager the answer is false and advertisements are
// shown normally.
bool MyAdManager::PassAds() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isDebugMode && gm->passAdInDebug;
}

// ---------- start-up and requests ----------

void MyAdManager::Start() {
  rt::Services::Ads().Initialize([] {});
  InitReward();
  RequestInterstitial();
}

void MyAdManager::OnDestroy() {
  // Spent advertisements send nothing more to a manager that is gone.
  if (storePanelAdCoinReward.rewardedAd) storePanelAdCoinReward.rewardedAd->Destroy();
  if (interstitial) interstitial->Destroy();
}

void MyAdManager::InitReward() {
  // Must be set before Init, because the slot reads the unit id back from the manager when it
  // creates its advertisement.
  targetRewardAdUnitId = useTestIds ? reward_adUnitId_Android_TEST : reward_adUnitId_Android;
  storePanelAdCoinReward.Init();
}

void MyAdManager::RequestInterstitial() {
  const std::string& unit = useTestIds ? inter_adUnitId_Android_TEST : inter_adUnitId_Android;
  // Each request makes a new advertisement object, so the handlers have to be connected again
  // every time, and before Load so that no result is missed.
  interstitial = rt::Services::Ads().CreateAd(rt::AdFormat::Interstitial, unit);
  rt::Ref<MyAdManager> self = this;
  interstitial->loaded.Add([self] { if (self) self->HandleOnAdLoaded(); });
  interstitial->failedToLoad.Add([self](const std::string& m) { if (self) self->HandleOnAdFailedToLoad(m); });
  interstitial->opening.Add([self] { if (self) self->HandleOnAdOpening(); });
  interstitial->closed.Add([self] { if (self) self->HandleOnAdClosed(); });
  interstitial->Load();
}

void MyAdManager::HandleOnAdLoaded() { rt::Log("@@@Interstitial HandleAdLoaded event received"); }

void MyAdManager::HandleOnAdFailedToLoad(const std::string& message) {
  rt::Log("@@@Interstitial HandleFailedToReceiveAd event received with message: {}", message);
  LoadRetryInterAd();
}

void MyAdManager::HandleOnAdOpening() { rt::Log("@@@Interstitial HandleAdOpening event received"); }

void MyAdManager::HandleOnAdClosed() {
  rt::Log("@@@Interstitial HandleAdClosed event received");
  // A shown advertisement is spent, so it is destroyed before the member is pointed at a new one.
  if (interstitial) interstitial->Destroy();
  RequestInterstitial();
}

void MyAdManager::LoadRetryRewardAd(AdRewardClass* slot) { StartRoutine(RetryRewardRoutine(slot)); }

void MyAdManager::LoadRetryInterAd() { StartRoutine(RetryInterRoutine()); }

// Checks the network once a frame until it is reachable, then waits retryWaitSeconds more. If the
// new request fails too, its failure handler starts this routine again, so retries have no upper
// limit. The slot pointer stays valid because the slot is a member of the manager running the
// routine.
rt::Routine MyAdManager::RetryRewardRoutine(AdRewardClass* slot) {
  while (!rt::Services::Ads().IsNetworkReachable()) co_await rt::Frames(1);
  co_await rt::Seconds(retryWaitSeconds);
  slot->RequestRewardedAd();
}

rt::Routine MyAdManager::RetryInterRoutine() {
  while (!rt::Services::Ads().IsNetworkReachable()) co_await rt::Frames(1);
  co_await rt::Seconds(retryWaitSeconds);
  // Destroys the advertisement that failed before RequestInterstitial replaces the pointer to it.
  if (interstitial) interstitial->Destroy();
  RequestInterstitial();
}

// ---------- interstitial ----------

bool MyAdManager::TryShowInterstitial() {
  std::string stored = lastShowInterTimeSaver.GetValue();
  // "Nothing" is the saver's default and means no time was stored yet, so it is kept apart from
  // text that fails to parse.
  auto last = stored == "Nothing" ? std::nullopt : rt::Clock::FromIso(stored);
  if (stored != "Nothing" && !last)
    // Unreadable time (older format, damaged store): treated as never shown.
    rt::LogWarning("lastShowInterTimeSaver: unreadable time '{}', treated as never shown", stored);
  if (!last) {
    // The first request starts the gap, whether or not one is shown now.
    lastShowInterTimeSaver.SetValue(NowText());
  } else {
    double elapsed = std::chrono::duration<double>(rt::Clock::Now() - *last).count();
    // The gap is in minutes and elapsed in seconds: with a gap of 20, a call after 1199 seconds is
    // refused and one after 1200 goes on.
    if (static_cast<double>(showGapMinute) * 60.0 > elapsed) return false;
  }
  // Comes after the gap test, so debug mode keeps to the gap as well, but passing here does not
  // restart it.
  if (PassAds()) return true;
  if (!interstitial || !interstitial->IsLoaded()) return false;
  interstitial->Show();
  // Restarts the gap from this showing; a refused or unloaded attempt does not move a time that
  // was already readable.
  lastShowInterTimeSaver.SetValue(NowText());
  return true;
}

// ---------- rewarded slot ----------

void MyAdManager::AdRewardClass::Init() { RequestRewardedAd(); }

void MyAdManager::AdRewardClass::RequestRewardedAd() {
  MyAdManager* mgr = MyAdManager::Instance();
  // Without a manager there is no unit id to use, so the slot keeps whatever advertisement it had.
  if (!mgr) return;
  rewardedAd = rt::Services::Ads().CreateAd(rt::AdFormat::Rewarded, mgr->targetRewardAdUnitId);
  // The slot lives inside the manager: handlers reach it only while the manager lives.
  ConnectRewardedAdEvents(*rewardedAd, mgr, this);
  rewardedAd->Load();
}

bool MyAdManager::AdRewardClass::TryShowReward(std::function<void()> rewardAction, std::function<void()> openAction,
                                               rt::Object* owner) {
  if (PassAds()) {
    if (openAction) openAction();
    if (rewardAction) rewardAction();
    return true;
  }
  // The actions are stored before Show because the advertisement's events, not this call, run
  // them. Each call replaces the previous caller's actions and owner.
  targetOpenAction = std::move(openAction);
  targetRewardAction = std::move(rewardAction);
  targetActionOwner = owner;
  // A reference to a destroyed owner looks just like one that was never set; this flag lets
  // OwnerAlive tell them apart.
  hasActionOwner = owner != nullptr;
  bool loaded = rewardedAd && rewardedAd->IsLoaded();
  rt::Log("{} @@@SetRewaradAndCall  {}  {}", rewardStr, loaded ? "True" : "False", NowText());
  if (loaded) {
    rewardedAd->Show();
    return true;
  }
  if (MyAdManager* mgr = MyAdManager::Instance()) ShowNotReadyNotice(mgr->locale_Loading);
  return false;
}

// Each manager is optional here: without a UIManager or its panel only the sound plays, and
// without a LocalizationManager the button text is empty.
void MyAdManager::ShowNotReadyNotice(const rt::LocalizedString& loadingText) {
  LocalizationManager* lm = LocalizationManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (ui && ui->selectPanel)
    ui->selectPanel->OnOneButton(loadingText.GetLocalizedString(),
                                 lm ? lm->locale_ok.GetLocalizedString() : std::string(), nullptr, true);
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->pushButtonClip);
}

void MyAdManager::AdRewardClass::HandleRewardedAdLoaded() {
  rt::Log("{} @@@ HandleRewardedAdLoaded {}", rewardStr, NowText());
}

void MyAdManager::AdRewardClass::HandleRewardedAdFailedToLoad(const std::string&) {
  rt::Log("{} @@@FailedToLoad {}", rewardStr, NowText());
  // The slot is not a component, so the manager runs the waiting routine for it.
  if (MyAdManager* mgr = MyAdManager::Instance()) mgr->LoadRetryRewardAd(this);
}

void MyAdManager::AdRewardClass::HandleRewardedAdOpening() {
  if (targetOpenAction && OwnerAlive()) targetOpenAction();
  rt::Log("{} @@@HandleRewardedAdOpening {}", rewardStr, NowText());
}

void MyAdManager::AdRewardClass::HandleRewardedAdFailedToShow(const std::string&) {
  rt::Log("{} @@@FailedToShow {}", rewardStr, NowText());
}

void MyAdManager::AdRewardClass::HandleUserEarnedReward(const rt::AdReward&) {
  if (!targetRewardAction) return;
  // The owner may have been destroyed while the advertisement was on screen, and the action could
  // still refer to it.
  if (!OwnerAlive()) {
    rt::Log("{} reward dropped: its owner is gone", rewardStr);
    return;
  }
  targetRewardAction();
}

void MyAdManager::AdRewardClass::HandleRewardedAdClosed() {
  rt::Log("{} @@@HandleRewardedAdClosed {}", rewardStr, NowText());
  // Loads the next advertisement right away so that a later TryShowReward can find one ready.
  RequestRewardedAd();
}
