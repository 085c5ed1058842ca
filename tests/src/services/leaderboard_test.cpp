// Analytics events and the games service: start-up checks, sign-in fall-back,
// score reports and the leaderboard view.
#include <gtest/gtest.h>

#include "../core/GameCoreTestWorld.h"
#include "core/DataDictionary.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/services/fakes.h"
#include "services/AnalyticsManager.h"
#include "services/SocialPlatformManager.h"

namespace {

// Installs the fake services before a test adds a manager, so that the manager meets them when it
// starts. Services owns both fakes, and the raw pointers are there for the tests to script and
// inspect them.
class ServicesManagersTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    dm = MakeDataManager();
    games = new rt::FakeGamesService;
    analytics = new rt::FakeAnalyticsService;
    rt::Services::Install(std::unique_ptr<rt::GamesService>(games));
    rt::Services::Install(std::unique_ptr<rt::AnalyticsService>(analytics));
  }
  DataManager* dm = nullptr;
  rt::FakeGamesService* games = nullptr;
  rt::FakeAnalyticsService* analytics = nullptr;
};

// The first attempt is silent and a second, interactive one follows any of the failures listed.
// The outcome of the second is final, as the last case shows: it fails twice and makes two calls.
// The "####2" prefix marks the second attempt in the log.
TEST_F(ServicesManagersTest, SilentSignInFallsBackOnceToInteractive) {
  struct Case {
    std::vector<rt::SignInStatus> answers;
    std::vector<bool> calls;  // interactive flag of each sign-in
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {{rt::SignInStatus::Success}, {false}, {"#### Success"}},
      {{rt::SignInStatus::Canceled, rt::SignInStatus::Success}, {false, true}, {"#### Canceled", "####2 Success"}},
      {{rt::SignInStatus::NetworkError, rt::SignInStatus::Canceled},
       {false, true},
       {"#### NetworkError", "####2 Canceled"}},
  };
  for (const auto& c : cases) {
    // One fake serves the three cases, so its recorded calls are cleared and its answers replaced
    // before the next manager starts.
    games->authCalls.clear();
    games->signInAnswers = {c.answers.begin(), c.answers.end()};
    rt::LogCapture log;
    auto* go = rt::World::Get().CreateObject("Social");
    go->AddComponent<SocialPlatformManager>();
    Frames(3);
    EXPECT_TRUE(games->activated);
    EXPECT_EQ(games->authCalls, c.calls);
    for (const auto& l : c.lines) EXPECT_TRUE(log.Contains(l)) << l;
    EXPECT_EQ(games->authCalls.size(), c.calls.size()) << "no further retry";
    rt::Destroy(go);
    Frame();
  }
}

// A score is the best time multiplied by 1000 and cut, not rounded: 12.5 becomes 12500, and
// 0.4999999 becomes 499 instead of 500. Stages without a stored time send nothing, which leaves
// two reports.
TEST_F(ServicesManagersTest, OpeningTheLeaderboardSendsEveryBestFirst) {
  auto* spm = rt::World::Get().CreateObject("Social")->AddComponent<SocialPlatformManager>();
  std::string error;
  // The prefab brings the stage table that decides which stages are looked up and in what order
  // they are sent.
  ASSERT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &error), nullptr) << error;
  Frames(2);
  dm->SetFloat("StageClearTimePeak.Tutorial", 12.5f);
  dm->SetFloat("StageClearTimePeak.Alley", 0.4999999f);
  spm->ShowLeadrBoardUI();
  ASSERT_EQ(games->reports.size(), 2u);
  EXPECT_EQ(games->reports[0].score, 12500) << "in stage-table order";
  EXPECT_EQ(games->reports[1].score, 499);
  EXPECT_EQ(games->leaderboardShows, 1);
  // Reports are resent on every opening.
  spm->ShowLeadrBoardUI();
  EXPECT_EQ(games->reports.size(), 4u);
}

// The status is set before the manager exists because the check runs as it starts. A failed check
// leaves app null, but events still go out: one sent before the check and two after it arrive in
// order.
TEST_F(ServicesManagersTest, AnalyticsEventsAreForwardedWhateverTheCheckSaid) {
  analytics->status = rt::DependencyStatus::UnavailableMissing;
  rt::LogCapture log;
  auto* am = rt::World::Get().CreateObject("Analytics")->AddComponent<AnalyticsManager>();
  am->LogEvent("StageClear_4_School");  // before the check finished
  Frames(2);
  EXPECT_EQ(analytics->checkCalls, 1);
  EXPECT_TRUE(log.Contains("FakeAnalytics Resolve Error: UnavailableMissing"));
  EXPECT_EQ(am->app, nullptr);
  am->LogEvent("HintShow_4_School_2_Desk");
  am->LogEvent("Coins", "amount", 3000);
  EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"StageClear_4_School", "HintShow_4_School_2_Desk", "Coins"}));
  EXPECT_TRUE(analytics->events[0].parameters.empty());
  ASSERT_EQ(analytics->events[2].parameters.size(), 1u);
  // The amount is passed as an int and has to arrive as int64_t, since std::get throws for any
  // other type in the variant.
  EXPECT_EQ(std::get<int64_t>(analytics->events[2].parameters[0].value), 3000);
}

// The fake's status is left as it is created, which passes the check, and the manager then keeps
// the installed service itself.
TEST_F(ServicesManagersTest, AnAvailableCheckKeepsTheServiceHandle) {
  auto* am = rt::World::Get().CreateObject("Analytics")->AddComponent<AnalyticsManager>();
  Frames(2);
  EXPECT_EQ(am->app, analytics);
}

}  // namespace
