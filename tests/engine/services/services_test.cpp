// The services runtime: queued delivery, the local advertisement stand-in,
// the analytics file and the local leaderboard file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/loc/localization.h"
#include "engine/scene/world.h"
#include "engine/services/fakes.h"
#include "engine/services/local_ads.h"
#include "engine/services/local_analytics.h"
#include "engine/services/local_games.h"
#include "engine/services/service_panels.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace {

namespace fs = std::filesystem;

// World and Services are shared by the whole process, so both are emptied before and after each
// test. A test then sees only the services it installs or makes itself.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::World::Get().Clear();
    rt::Services::Reset();
    // The test's name is part of the folder's, so tests of this fixture running at the same time
    // in separate processes do not share files.
    dir = fs::temp_directory_path() / ("ts_services_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that crashed never reached TearDown; its leftover scores or events would change the
    // results.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Services are dropped first, while the world and the save folder still exist.
    rt::Services::Reset();
    rt::World::Get().Clear();
    fs::remove_all(dir);
  }
  // Running frames is what delivers queued events, so a callback can be expected only after a call
  // to this or to Seconds.
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) rt::World::Get().Frame(dt);
  }
  // Seconds(0.12) runs frames of 0.05, 0.05 and 0.02. The 1e-9 bound keeps the rounding left by
  // repeated subtraction from adding one more frame of almost no length. Zero or less runs no
  // frame.
  void Seconds(double s) {
    // Frames of at most 0.05 s, so the clamp of long frames never applies.
    while (s > 1e-9) {
      double dt = s < 0.05 ? s : 0.05;
      rt::World::Get().Frame(dt);
      s -= dt;
    }
  }
  // Binary mode keeps line ends as written, so they can be counted. A missing file reads as an
  // empty string.
  std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Records every event of an advertisement, in order.
  struct Recorder {
    std::vector<std::string> events;
    // The handlers keep `this`, so the recorder must stay where it is for as long as the
    // advertisement can send events. Failure messages are stored behind the event's name; the
    // reward's content is not kept.
    void Attach(rt::Ad& ad) {
      ad.loaded.Add([this] { events.push_back("loaded"); });
      ad.failedToLoad.Add([this](const std::string& m) { events.push_back("failedToLoad:" + m); });
      ad.opening.Add([this] { events.push_back("opening"); });
      ad.failedToShow.Add([this](const std::string& m) { events.push_back("failedToShow:" + m); });
      ad.earned.Add([this](const rt::AdReward&) { events.push_back("earned"); });
      ad.closed.Add([this] { events.push_back("closed"); });
    }
  };

  // A local advertisement service, installed as the one the game asks.
  rt::LocalAdService* InstallAds(const rt::LocalAdSettings& settings) {
    // Services owns the object; the raw pointer gives tests access to what rt::AdService does not
    // offer, such as Panel and ClosePanel. It must not be used after the next Services::Reset, so
    // tests that loop call this again for each case.
    auto* ads = new rt::LocalAdService(settings);
    rt::Services::Install(std::unique_ptr<rt::AdService>(ads));
    return ads;
  }

  fs::path dir;
};

TEST_F(ServicesTest, CallbacksArriveOnALaterFrameNeverInsideTheCall) {
  // A load time of zero still does not finish inside Load, which is what the empty list below
  // checks.
  InstallAds(rt::LocalAdSettings{.loadSeconds = 0});
  auto ad = rt::Services::Ads().CreateAd(rt::AdFormat::Rewarded, "unit");
  Recorder r;
  r.Attach(*ad);
  ad->Load();
  EXPECT_TRUE(r.events.empty());
  Frames(2);  // the load finishes in one frame, its event is delivered on the next
  EXPECT_EQ(r.events, std::vector<std::string>{"loaded"});
  ad->Show();
  EXPECT_EQ(r.events.size(), 1u);  // opening is queued, not called from Show
  Frames(1);
  EXPECT_EQ(r.events.back(), "opening");
}

TEST_F(ServicesTest, RewardedStandInEarnsOnlyWhenTheCountdownEnds) {
  struct Case {
    const char* name;
    double watchSeconds;  // then the player closes the panel (if still open)
    std::vector<std::string> expected;
  };
  // The countdown is 5 s, so 2.0 and 4.9 fall short and 5.2 passes it. The whole list is compared,
  // which also proves that "earned" comes once and before "closed".
  const std::vector<Case> cases = {
      {"closed early", 2.0, {"loaded", "opening", "closed"}},
      {"closed just before the end", 4.9, {"loaded", "opening", "closed"}},
      {"watched to the end", 5.2, {"loaded", "opening", "earned", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new service, so a panel or a queued event of the last case cannot leak into
    // this one.
    rt::Services::Reset();
    auto* ads = InstallAds(rt::LocalAdSettings{.loadSeconds = 0, .countdownSeconds = 5, .autoClose = false});
    auto ad = rt::Services::Ads().CreateAd(rt::AdFormat::Rewarded, "unit");
    Recorder r;
    r.Attach(*ad);
    ad->Load();
    Frames(2);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    ASSERT_TRUE(ads->Panel().has_value());
    Seconds(c.watchSeconds);
    // With autoClose off the panel stays open even after the reward, so all three cases need this
    // call to get "closed".
    ads->ClosePanel();
    Frames(2);
    EXPECT_EQ(r.events, c.expected);
    EXPECT_FALSE(ads->Panel().has_value());
    EXPECT_FALSE(ad->IsLoaded()) << "an advertisement is shown once";
  }
}

TEST_F(ServicesTest, AutoCloseEndsThePanelAfterTheReward) {
  auto* ads = InstallAds(rt::LocalAdSettings{.loadSeconds = 0, .countdownSeconds = 1, .autoClose = true});
  auto ad = ads->CreateAd(rt::AdFormat::Rewarded, "u");
  Recorder r;
  r.Attach(*ad);
  ad->Load();
  Frames(2);
  ad->Show();
  // Past the 1 s countdown with no call to ClosePanel; the frame after it gives the queued
  // "closed" time to arrive.
  Seconds(1.2);
  Frames(1);
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
}

TEST_F(ServicesTest, LoadFailuresAndShowingWithoutALoad) {
  struct Case {
    const char* name;
    rt::LocalAdSettings settings;
    const char* expected;
  };
  // The designators must follow the order in which the settings are declared. Every case also sets
  // the load time to zero, so the failure arrives within two frames.
  const std::vector<Case> cases = {
      {"no fill", {.fillRate = 0, .loadSeconds = 0}, "failedToLoad:No fill"},
      {"configured failure", {.failLoads = true, .loadSeconds = 0}, "failedToLoad:Load failed"},
      {"offline", {.loadSeconds = 0, .networkReachable = false}, "failedToLoad:Network unreachable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Services::Reset();
    auto* ads = InstallAds(c.settings);
    auto ad = ads->CreateAd(rt::AdFormat::Interstitial, "u");
    Recorder r;
    r.Attach(*ad);
    ad->Load();
    Frames(2);
    EXPECT_EQ(r.events, std::vector<std::string>{c.expected});
    EXPECT_FALSE(ad->IsLoaded());
    // A failed load leaves nothing to show. The refusal comes as an event through the queue, like
    // the others, and no panel opens.
    ad->Show();
    Frames(1);
    EXPECT_EQ(r.events.back(), "failedToShow:Advertisement not loaded");
    EXPECT_FALSE(ads->Panel().has_value());
  }
}

TEST_F(ServicesTest, LoadTakesItsTimeAndADestroyedAdSendsNothing) {
  auto* ads = InstallAds(rt::LocalAdSettings{.loadSeconds = 0.5f});
  auto a = ads->CreateAd(rt::AdFormat::Rewarded, "u");
  auto b = ads->CreateAd(rt::AdFormat::Rewarded, "u");
  Recorder ra, rb;
  ra.Attach(*a);
  rb.Attach(*b);
  a->Load();
  b->Load();
  // At 0.3 s neither load of 0.5 s is done. `b` is destroyed at that point, and by 0.7 s only `a`
  // may report.
  Seconds(0.3);
  EXPECT_TRUE(ra.events.empty());
  b->Destroy();
  Seconds(0.4);
  Frames(1);
  EXPECT_EQ(ra.events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(rb.events.empty());
  // Dropping the last reference also silences queued events.
  rt::FakeAd* fake = new rt::FakeAd(rt::AdFormat::Rewarded, "u");
  // `held` owns the object; `fake` is kept only because FinishLoad belongs to the fake and not to
  // rt::Ad.
  std::shared_ptr<rt::Ad> held(fake);
  Recorder rf;
  rf.Attach(*held);
  // The order matters: the event is queued first and the owner dropped after, so delivery finds
  // the advertisement gone. From the reset on, `fake` must not be used.
  fake->FinishLoad(true);
  held.reset();
  Frames(1);
  EXPECT_TRUE(rf.events.empty());
}

TEST_F(ServicesTest, AnalyticsEventsAreAppendedAsJsonLines) {
  rt::FileAnalyticsService svc(dir.string());
  bool checked = false;
  // The status is delivered through the queue, so `checked` is tested only after a frame has run.
  svc.CheckAndFixDependencies([&](rt::DependencyStatus s) { checked = s == rt::DependencyStatus::Available; });
  svc.LogEvent("StageClear_4_School");
  // The count must come back as a JSON number and the place as a JSON string; the variant types
  // are not flattened to text.
  svc.LogEvent("HintShow_4_School_2_Desk", {{"count", int64_t{3}}, {"where", std::string("yard")}});
  Frames(1);
  EXPECT_TRUE(checked);
  std::stringstream lines(ReadFile(dir / rt::FileAnalyticsService::kFileName));
  std::string line;
  std::vector<nlohmann::json> parsed;
  while (std::getline(lines, line)) parsed.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0]["event"], "StageClear_4_School");
  // An event logged without parameters still has the field, as an empty value, so a reader of the
  // file need not test for it.
  EXPECT_TRUE(parsed[0]["parameters"].empty());
  EXPECT_TRUE(parsed[0]["time"].is_string());
  EXPECT_EQ(parsed[1]["parameters"]["count"], 3);
  EXPECT_EQ(parsed[1]["parameters"]["where"], "yard");
  // A second service on the same folder appends.
  rt::FileAnalyticsService again(dir.string());
  again.LogEvent("x");
  std::string all = ReadFile(dir / rt::FileAnalyticsService::kFileName);
  // Two lines from the first service and one from the second, each ended by a line feed. The file
  // is read with no frame in between, so LogEvent has written its line by the time it returns.
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 3);
  // Private, like the other files of the save folder.
  auto perms = std::filesystem::status(dir / rt::FileAnalyticsService::kFileName).permissions();
  // The mask leaves the nine read, write and execute bits, so a special bit on the file would not
  // matter. The result must be 0600.
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ServicesTest, LocalLeaderboardKeepsTheBestScorePerIdAcrossRuns) {
  {
    // The block ends this service before the next one opens the folder, so the scores can only
    // come from the file.
    rt::LocalGamesService games(dir.string());
    // Reports are accepted only after signing in, and a null callback is allowed.
    games.Authenticate(false, nullptr);
    std::vector<bool> results;
    auto rec = [&](bool ok) { results.push_back(ok); };
    // Lower is better. 83500 is stored, 90000 leaves it alone and 70000 replaces it. A score that
    // is no best still reports success; only the empty board id fails.
    games.ReportScore(83500, "lb.School", rec);
    games.ReportScore(90000, "lb.School", rec);  // slower: not a best
    games.ReportScore(70000, "lb.School", rec);
    games.ReportScore(1200, "lb.Tutorial", rec);
    games.ReportScore(5, "", rec);  // no board
    Frames(1);
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, false}));
    games.ShowLeaderboardUI();
    EXPECT_TRUE(games.IsLeaderboardShown());
    // One line per board: the id, two spaces, and the best score alone, not every report.
    EXPECT_EQ(games.LeaderboardLines(), (std::vector<std::string>{"lb.School  70000", "lb.Tutorial  1200"}));
  }
  rt::LocalGamesService reopened(dir.string());
  // The bests are there straight after construction, with no sign-in and no frame.
  EXPECT_EQ(reopened.Bests().at("lb.School"), 70000);
  EXPECT_EQ(reopened.Bests().at("lb.Tutorial"), 1200);
}

TEST_F(ServicesTest, SignedOutReportsAreRefusedAndADamagedFileStartsEmpty) {
  // Both results are Canceled, so signing in fails whichever of the two Authenticate uses.
  rt::LocalGamesService games(dir.string(), {.silentResult = rt::SignInStatus::Canceled,
                                             .interactiveResult = rt::SignInStatus::Canceled});
  std::vector<rt::SignInStatus> statuses;
  games.Authenticate(false, [&](rt::SignInStatus s) { statuses.push_back(s); });
  // Starting at true proves that the callback ran: a report that was silently dropped would leave
  // it unchanged.
  bool ok = true;
  games.ReportScore(10, "lb.A", [&](bool r) { ok = r; });
  Frames(1);
  EXPECT_EQ(statuses, std::vector<rt::SignInStatus>{rt::SignInStatus::Canceled});
  EXPECT_FALSE(ok);
  EXPECT_TRUE(games.Bests().empty());

  // The temporary stream closes at the end of this statement, so the bad text is in the file
  // before the next service reads it.
  std::ofstream(dir / rt::LocalGamesService::kFileName) << "{ not json";
  // The capture must exist before the service, because the file is read, and the error logged, in
  // the constructor.
  rt::LogCapture log;
  rt::LocalGamesService damaged(dir.string());
  EXPECT_TRUE(damaged.Bests().empty());
  EXPECT_TRUE(log.Contains("leaderboards.json")) << "the error names the file";
}

// A board file that cannot be replaced (a folder in its place) fails the report,
// says so with the path, and leaves no half-written file behind.
TEST_F(ServicesTest, AFailedLeaderboardWriteIsReportedAndLeavesNoTempFile) {
  fs::create_directories(dir / rt::LocalGamesService::kFileName);
  rt::LogCapture log;
  rt::LocalGamesService games(dir.string());
  // Without signing in the report would be refused early and the write would not be tried.
  games.Authenticate(false, nullptr);
  bool ok = true;
  games.ReportScore(500, "lb.A", [&](bool r) { ok = r; });
  Frames(1);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(log.Contains("leaderboards.json")) << "the error names the file";
  EXPECT_FALSE(fs::exists(dir / (std::string(rt::LocalGamesService::kFileName) + ".tmp")));
  // The folder that blocked the write is left in place and not removed to make room.
  EXPECT_TRUE(fs::is_directory(dir / rt::LocalGamesService::kFileName));
}

TEST_F(ServicesTest, TheStandInIsDrawnAndItsCloseButtonSkipsTheReward) {
  auto* ads = InstallAds(rt::LocalAdSettings{.loadSeconds = 0, .countdownSeconds = 5, .autoClose = false});
  auto ad = ads->CreateAd(rt::AdFormat::Rewarded, "u");
  Recorder r;
  r.Attach(*ad);
  ad->Load();
  Frames(2);
  // Find only looks the panels up and gives null while there are none; it does not create them.
  EXPECT_EQ(rt::ServicePanels::Find(), nullptr) << "nothing is made before it is needed";
  ad->Show();
  Seconds(1.5);
  rt::ServicePanels* panels = rt::ServicePanels::Find();
  ASSERT_NE(panels, nullptr);
  rt::GameObject* panel = rt::World::Get().FindByPath("ServicePanels/Ad");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ActiveInHierarchy());
  // After 1.5 s of 5 there are 3.5 s left, shown as 4. Before the reward is earned the button
  // reads "Skip".
  EXPECT_EQ(panels->adCountdown->GetText(), "Reward in 4 s");
  EXPECT_EQ(panels->adCloseLabel->GetText(), "Skip");
  rt::World::Get().FindByPath("ServicePanels/Ad/Close")->GetComponent<rt::Button>()->Click();
  Frames(2);
  // The panel is hidden, not destroyed, so the pointer taken before the click is still good here.
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(ServicesTest, TheLeaderboardPanelListsTheBests) {
  auto* games = new rt::LocalGamesService(dir.string());
  rt::Services::Install(std::unique_ptr<rt::GamesService>(games));
  games->Authenticate(false, nullptr);
  games->ReportScore(83500, "lb.School", nullptr);
  games->ShowLeaderboardUI();
  // The panel is made and filled by a frame, not by ShowLeaderboardUI itself.
  Frames(1);
  rt::ServicePanels* panels = rt::ServicePanels::Find();
  ASSERT_NE(panels, nullptr);
  EXPECT_TRUE(panels->boardPanel->ActiveSelf());
  EXPECT_NE(panels->boardLines->GetText().find("lb.School  83500"), std::string::npos);
  // The button changes the service's state and the panel follows it, so both are checked after the
  // frame.
  rt::World::Get().FindByPath("ServicePanels/Leaderboard/Close")->GetComponent<rt::Button>()->Click();
  Frames(1);
  EXPECT_FALSE(games->IsLeaderboardShown());
  EXPECT_FALSE(panels->boardPanel->ActiveSelf());
}

TEST_F(ServicesTest, FakesRecordCallsAndAnswerThroughTheQueue) {
  auto* ads = new rt::FakeAdService;
  rt::Services::Install(std::unique_ptr<rt::AdService>(ads));
  auto ad = rt::Services::Ads().CreateAd(rt::AdFormat::Rewarded, "u");
  Recorder r;
  r.Attach(*ad);
  ad->Load();
  // The fake's load ends only when the test says so. Last gives the newest advertisement of a
  // format, or null when none was created, as for Interstitial below.
  ads->Last(rt::AdFormat::Rewarded)->FinishLoad(true);
  EXPECT_TRUE(r.events.empty());
  Frames(1);
  EXPECT_EQ(r.events, std::vector<std::string>{"loaded"});
  EXPECT_EQ(ads->Last(rt::AdFormat::Rewarded)->loadCalls, 1);
  EXPECT_EQ(ads->Last(rt::AdFormat::Interstitial), nullptr);
}

}  // namespace

// The stand-in panels speak the selected language when its strings are loaded
// and fall back to their own English otherwise.
TEST(ServicePanelTexts, SelectedLanguageOrTheBuiltInEnglish) {
  rt::Localization loc;
  // `loc` lives on the stack, so the previous instance is kept and put back before this function
  // returns.
  rt::Localization* before = rt::Localization::Install(&loc);
  struct Case {
    const char* entry;
    const char* english;
    int number;
    const char* unloaded;
    const char* korean;
  };
  // `{0}` is replaced by the number, and a text without it ignores the number. The last entry is
  // in no table, so it stays English even with Korean selected.
  const std::vector<Case> cases = {
      {"ad_Close", "Close", 0, "Close", "닫기"},
      {"ad_RewardIn", "Reward in {0} s", 3, "Reward in 3 s", "3초 후 보상"},
      {"no_such_entry", "Left {0}", 2, "Left 2", "Left 2"},
  };
  // Runs before InitializeNow, when no strings are loaded, so each case must give the built-in
  // text with its number filled in.
  for (const Case& c : cases) EXPECT_EQ(rt::ServicePanels::Say(c.entry, c.english, c.number), c.unloaded);
  loc.InitializeNow();
  ASSERT_TRUE(loc.SetSelectedLocale("ko"));
  for (const Case& c : cases) EXPECT_EQ(rt::ServicePanels::Say(c.entry, c.english, c.number), c.korean) << c.entry;
  rt::Localization::Install(before);
}

// The stand-in closes itself when its countdown ends, often just as the
// player's finger comes down on Close: that touch must not land in the game,
// and the next one a moment later must.
TEST_F(ServicesTest, ATouchJustAfterTheAdvertisementClosesItselfIsTakenByTheGuard) {
  auto* ads = InstallAds(rt::LocalAdSettings{.loadSeconds = 0, .countdownSeconds = 1, .autoClose = true});
  auto ad = ads->CreateAd(rt::AdFormat::Interstitial, "u");
  ad->Load();
  Frames(2);
  ad->Show();
  // One frame is not relied on to build the panel; after two the Close button can be hit.
  Frames(2);
  // A point on the Close button. The same point is used throughout, so each check tells what a
  // finger on that button would reach.
  const rt::Vec2 close{158, 16};
  rt::RaycastResult during = rt::EventSystem::RaycastUI(close);
  ASSERT_TRUE(during.Valid());
  EXPECT_EQ(during.gameObject->Name(), "Close");
  // Long enough to end the 1 s countdown, and short enough that the guard, which starts when the
  // panel closes, is still up.
  Seconds(1.05);
  Frames(1);
  ASSERT_FALSE(ads->Panel().has_value()) << "the countdown is over";
  rt::RaycastResult after = rt::EventSystem::RaycastUI(close);
  ASSERT_TRUE(after.Valid()) << "a touch right after the close is taken";
  EXPECT_EQ(after.gameObject->Name(), "AfterAdGuard");
  // The extra 0.05 s goes just past the guard's end, so the check does not depend on the exact
  // frame.
  Seconds(rt::ServicePanels::kAfterAdGuardSeconds + 0.05);
  EXPECT_FALSE(rt::EventSystem::IsPointOverUI(close)) << "the game gets touches again";

  // Closed by its own button, the press was the player's: the game is free at once.
  ad->Load();
  // The same advertisement is loaded again, since the first showing used up its load.
  Frames(2);
  ad->Show();
  Frames(2);
  rt::World::Get().FindByPath("ServicePanels/Ad/Close")->GetComponent<rt::Button>()->Click();
  Frames(2);
  EXPECT_FALSE(rt::EventSystem::IsPointOverUI(close));
}
