// Advertisements: the reward runs only when earned, the interstitial gap,
// debug passes, reloads and retries.
#include <gtest/gtest.h>

#include <chrono>

#include "../core/GameCoreTestWorld.h"
#include "engine/core/files.h"
#include "engine/services/fakes.h"
#include "services/MyAdManager.h"

namespace {

using namespace std::chrono_literals;

// Runs MyAdManager against a fake service. A test plays the service's part by calling FinishLoad,
// Open, Earn, Close or FailShow on an advertisement and then runs frames before it checks the
// outcome.
class AdsTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    // A fixed time, moved by the tests themselves. Running frames does not advance it, so
    // differences between stored times are exact.
    now = rt::Clock::TimePoint{} + 24h * 20000;
    rt::Clock::Set([this] { return now; });
    dm = MakeDataManager();
    gm = MakeGameManager();
    // Both flags are off so that advertisements are really requested from the fake. The debug-pass
    // tests switch both on.
    gm->isDebugMode = false;
    gm->passAdInDebug = false;
    ads = new rt::FakeAdService;
    // Services owns the fake from here on and ads is a plain view of it. It must be installed
    // before the manager starts, because starting already loads two advertisements.
    rt::Services::Install(std::unique_ptr<rt::AdService>(ads));
    mgr = rt::World::Get().CreateObject("Ads")->AddComponent<MyAdManager>();
    Frame();  // Start: the service starts, both advertisements load
    ASSERT_EQ(ads->CountOf(rt::AdFormat::Rewarded), 1);
    ASSERT_EQ(ads->CountOf(rt::AdFormat::Interstitial), 1);
  }
  void TearDown() override {
    // The clock function captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    rt::Clock::Set(nullptr);
    GameCoreTestWorld::TearDown();
  }
  // Returns the newest advertisement of its kind. After a close or a retry that is another object,
  // so a test that needs the earlier one keeps its pointer.
  rt::FakeAd* Rewarded() { return ads->Last(rt::AdFormat::Rewarded); }
  rt::FakeAd* Inter() { return ads->Last(rt::AdFormat::Interstitial); }
  void LoadRewarded() {
    Rewarded()->FinishLoad(true);
    Frame();
  }
  MyAdManager::AdRewardClass& Slot() { return mgr->storePanelAdCoinReward; }

  rt::Clock::TimePoint now;
  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
  rt::FakeAdService* ads = nullptr;
  MyAdManager* mgr = nullptr;
};

// The cases share one manager. A close loads a replacement, and the next case finishes loading
// that one, so showCalls is 1 for its own advertisement. "closed early" differs from the first
// case just by the missing earn, which is what withholds the reward.
TEST_F(AdsTest, TheRewardRunsOnlyWhenTheAdvertisementReportsItEarned) {
  struct Case {
    const char* name;
    std::vector<std::string> script;  // events the service reports after Show
    int rewards;
  };
  const std::vector<Case> cases = {
      {"watched and earned", {"open", "earn", "close"}, 1},
      {"closed early", {"open", "close"}, 0},
      {"failed to show", {"failShow"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRewarded();
    // Kept from before the show, because Rewarded() returns the replacement once this one has been
    // closed.
    rt::FakeAd* ad = Rewarded();
    int rewards = 0, opens = 0;
    EXPECT_TRUE(Slot().TryShowReward([&] { ++rewards; }, [&] { ++opens; }));
    EXPECT_EQ(ad->showCalls, 1);
    EXPECT_EQ(rewards, 0) << "nothing runs before the service answers";
    for (const auto& e : c.script) {
      if (e == "open") ad->Open();
      if (e == "earn") ad->Earn();
      if (e == "close") ad->Close();
      if (e == "failShow") ad->FailShow();
      Frame();
    }
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(opens, c.script[0] == "open" ? 1 : 0);
    if (c.script.back() == "close") {
      EXPECT_NE(Rewarded(), ad) << "closing loads a new advertisement";
    }
  }
}

// The failure is reported for an advertisement that was never shown. It must not set off the
// action left by the refused request.
TEST_F(AdsTest, NoAdvertisementLoadedMeansNoReward) {
  int rewards = 0;
  EXPECT_FALSE(Slot().TryShowReward([&] { ++rewards; }));
  Rewarded()->FailShow();
  Frames(3);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Rewarded()->showCalls, 0);
}

// The third argument ties the stored actions to an object. Once that object is destroyed, an
// earned report finds nothing to run. The second half earns without an open report, so the reward
// does not depend on one.
TEST_F(AdsTest, AStoredRewardNeverOutlivesItsOwner) {
  LoadRewarded();
  auto* owner = rt::World::Get().CreateObject("HintPanel");
  int rewards = 0;
  Slot().TryShowReward([&] { ++rewards; }, {}, owner);
  rt::Destroy(owner);
  Frame();
  Rewarded()->Open();
  Rewarded()->Earn();
  Frames(2);
  EXPECT_EQ(rewards, 0);
  // With a live owner it runs.
  Rewarded()->Close();
  Frame();
  LoadRewarded();
  auto* owner2 = rt::World::Get().CreateObject("ClearPanel");
  Slot().TryShowReward([&] { ++rewards; }, {}, owner2);
  Rewarded()->Earn();
  Frame();
  EXPECT_EQ(rewards, 1);
}

// Both requests return false because nothing is loaded, yet the latest actions stay stored and run
// when the events come in later. The second request replaces the whole pair, so open1 is gone
// although no new open action was given.
TEST_F(AdsTest, OnlyTheLastRequestsActionsStayStored) {
  std::vector<std::string> ran;
  EXPECT_FALSE(Slot().TryShowReward([&] { ran.push_back("reward1"); }, [&] { ran.push_back("open1"); }));
  EXPECT_FALSE(Slot().TryShowReward([&] { ran.push_back("reward2"); }));
  LoadRewarded();
  Rewarded()->Open();
  Rewarded()->Earn();
  Frames(2);
  EXPECT_EQ(ran, std::vector<std::string>{"reward2"}) << "a missing open action clears the earlier one";
}

// No frame runs between the call and the check, so both actions run inside the call. It returns
// true even though no advertisement has finished loading.
TEST_F(AdsTest, DebugPassRunsOpenThenRewardAtOnceAndShowsNothing) {
  gm->isDebugMode = true;
  gm->passAdInDebug = true;
  std::vector<std::string> ran;
  EXPECT_TRUE(Slot().TryShowReward([&] { ran.push_back("reward"); }, [&] { ran.push_back("open"); }));
  EXPECT_EQ(ran, (std::vector<std::string>{"open", "reward"}));
  EXPECT_EQ(Rewarded()->showCalls, 0);
}

TEST_F(AdsTest, FailedLoadsRetryOnceTheNetworkIsBackAndFiveSecondsPassed) {
  ads->reachable = false;
  rt::FakeAd* first = Rewarded();
  first->FinishLoad(false);
  Frame();
  Seconds(8);
  EXPECT_EQ(Rewarded(), first) << "no retry while offline";
  ads->reachable = true;
  Seconds(4.5);
  EXPECT_EQ(Rewarded(), first);
  Seconds(0.7);
  EXPECT_NE(Rewarded(), first);
  // The retry uses a new object whose load was asked for once, not a second load on the failed
  // one.
  EXPECT_EQ(Rewarded()->loadCalls, 1);
  // The interstitial's failed load retries the same way, with a fresh object.
  rt::FakeAd* inter = Inter();
  inter->FinishLoad(false);
  Frame();
  Seconds(5.2);
  EXPECT_NE(Inter(), inter);
  EXPECT_TRUE(inter->IsDestroyed());
}

// Adds access to the stored time of the last interstitial. "Nothing" stands for no time stored
// yet.
class InterstitialTest : public AdsTest {
 protected:
  std::string Stored() { return dm->GetString("lastShowInterTimeSaver", "Nothing"); }
  void StoreMinutesAgo(double minutes) {
    // The minutes may have a fraction, so they go through seconds as a double first: 19.9 minutes
    // become 1194 seconds before the cast to the clock's own unit.
    auto t = now - std::chrono::duration_cast<rt::Clock::TimePoint::duration>(std::chrono::duration<double>(minutes * 60));
    mgr->lastShowInterTimeSaver.SetValue(rt::Clock::ToIso(t));
  }
};

TEST_F(InterstitialTest, TheFirstEverShowsAtOnceWhenLoaded) {
  Inter()->FinishLoad(true);
  Frame();
  EXPECT_TRUE(mgr->TryShowInterstitial());
  EXPECT_EQ(Inter()->showCalls, 1);
  EXPECT_EQ(Stored(), rt::Clock::ToIso(now));
}

// The first request ever starts the gap, shown or not; after it, only a shown
// interstitial moves the stored time.
TEST_F(InterstitialTest, TheFirstRequestStoresItsTimeWhetherOrNotOneShows) {
  struct Case {
    const char* name;
    bool loaded, debugPass;
    bool result;
    int shows;
  };
  const std::vector<Case> cases = {
      {"loaded: shown", true, false, true, 1},
      {"nothing loaded", false, false, false, 0},
      {"debug pass", true, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgr->lastShowInterTimeSaver.SetValue("Nothing");
    gm->isDebugMode = gm->passAdInDebug = c.debugPass;
    rt::FakeAd* ad = Inter();
    // The second case leaves its advertisement loaded and unshown, so the third finds it ready and
    // must not finish the load twice. For the same reason the shows are counted as a difference.
    if (c.loaded && !ad->IsLoaded()) {
      ad->FinishLoad(true);
      Frame();
    }
    int before = ad->showCalls;
    EXPECT_EQ(mgr->TryShowInterstitial(), c.result);
    EXPECT_EQ(ad->showCalls - before, c.shows);
    EXPECT_EQ(Stored(), rt::Clock::ToIso(now));
    // The next stage within the gap gets none, even when one is loaded now.
    now += 1min;
    if (!ad->IsLoaded()) {
      ad->FinishLoad(true);
      Frame();
    }
    // The debug pass is switched off so that the refusal below is checked on the normal path in
    // all three cases.
    gm->isDebugMode = gm->passAdInDebug = false;
    EXPECT_FALSE(mgr->TryShowInterstitial());
    if (c.shows) {
      ad->Close();
      Frame();
    }
  }
}

// The limit itself is allowed: 19.9 minutes are refused and exactly 20 are enough. A refusal
// leaves the stored time as it was, so repeated requests do not push the next interstitial further
// away.
TEST_F(InterstitialTest, TheGapIsTwentyMinutes) {
  struct Case {
    double minutesAgo;
    bool shown;
  };
  for (auto c : std::vector<Case>{{1, false}, {19.9, false}, {20, true}, {45, true}}) {
    SCOPED_TRACE(c.minutesAgo);
    rt::FakeAd* ad = Inter();
    if (!ad->IsLoaded()) {
      ad->FinishLoad(true);
      Frame();
    }
    StoreMinutesAgo(c.minutesAgo);
    std::string before = Stored();
    EXPECT_EQ(mgr->TryShowInterstitial(), c.shown);
    EXPECT_EQ(ad->showCalls, c.shown ? 1 : 0);
    EXPECT_EQ(Stored(), c.shown ? rt::Clock::ToIso(now) : before);
    if (c.shown) {
      ad->Close();
      Frame();
      EXPECT_TRUE(ad->IsDestroyed());
      EXPECT_NE(Inter(), ad) << "a closed interstitial is replaced";
    }
  }
}

// The debug pass skips the show but not the gap: 5 minutes are refused and 25 are granted. The
// granted pass leaves the stored time alone, unlike the very first request, which stores one even
// in debug.
TEST_F(InterstitialTest, DebugPassStillKeepsTheGapAndStoresNothingOnceATimeIsStored) {
  gm->isDebugMode = true;
  gm->passAdInDebug = true;
  Inter()->FinishLoad(true);
  Frame();
  StoreMinutesAgo(5);
  std::string before = Stored();
  EXPECT_FALSE(mgr->TryShowInterstitial());
  StoreMinutesAgo(25);
  before = Stored();
  EXPECT_TRUE(mgr->TryShowInterstitial());
  EXPECT_EQ(Inter()->showCalls, 0);
  EXPECT_EQ(Stored(), before);
}

// The text is a month-first date, not the ISO form that ToIso writes. It is treated like an empty
// store: the interstitial shows at once and a readable time replaces the text.
TEST_F(InterstitialTest, AnUnreadableStoredTimeCountsAsNeverShown) {
  Inter()->FinishLoad(true);
  Frame();
  mgr->lastShowInterTimeSaver.SetValue("12/25/2026 10:00:00 PM");
  EXPECT_TRUE(mgr->TryShowInterstitial());
  EXPECT_EQ(Stored(), rt::Clock::ToIso(now));
}

}  // namespace
