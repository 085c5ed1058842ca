// The stage-clear panel: the record of a clear, coins paid once per stage
// (also across a restart), stars from the clear-time thresholds, the best time
// kept only downward and reported once, the reward icon layout and the home,
// next and retry buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../title/TitleTestWorld.h"
#include "core/GoodsInformation.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_system.h"
#include "core/RewardGoodsInformation.h"
#include "ui/RewardSlot.h"

namespace {

// Fixture for the tests that drive a live panel. The managers, the panel, the counter and the
// recorders of events and score reports come from the base class, so a test only picks a stage,
// clears it and reads the state left behind.
class ClearPanelTest : public TitleTestWorld {
 protected:
  void SetUp() override {
    TitleTestWorld::SetUp();
    MakeHub();
    Frames(2);
  }
  // Clears the current stage and lets the panel's timeline run out.
  void Clear(float speedRunTime = -1) {
    // A negative argument means normal play, so 0 still counts as a speed-run time. In normal play
    // speedRunTime is left as it was, which NormalPlayRecordsNoTimeOrStars relies on.
    if (speedRunTime >= 0) {
      gm->playMode = GameManager::PlayMode::SpeedRun;
      gm->speedRunTime = speedRunTime;
    } else {
      gm->playMode = GameManager::PlayMode::Normal;
    }
    panel->PanelOn({18, 0});
    // Tests read coins, alphas and button states straight after Clear, so this wait has to outlast
    // the whole timeline. If the panel's animation gets longer, raise it here.
    Seconds(4);
  }
  int Coins() { return dm->GetCoinValue(); }
};

TEST_F(ClearPanelTest, FirstClearRecordsPaysAndLogsOnceAndAReplayPaysNothing) {
  MakeStage("Tutorial");
  Clear();
  EXPECT_TRUE(dm->GetStageClear("Tutorial"));
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(dm->GetBool("Tutorial.GetMoneyRewardAlready"));
  // ASSERT rather than EXPECT, because the next line indexes events[0] and must not run on an
  // empty list. The reports and loaded objects below are guarded the same way.
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].name, "StageClear_0_Tutorial");
  EXPECT_EQ(coins->ShownValue(), 1000) << "the counter shows the new balance";
  EXPECT_TRUE(panel->IsShown());

  // The panel is closed before each further clear, so the second PanelOn starts from a hidden
  // panel as a real replay would.
  panel->PanelOff();
  Clear();
  EXPECT_EQ(Coins(), 1000) << "a replay pays nothing";
  EXPECT_EQ(analytics->events.size(), 1u) << "only the first clear is an event";
}

TEST_F(ClearPanelTest, CoinsStayPaidAcrossARestart) {
  MakeStage("MiniRoom");
  Clear();
  ASSERT_EQ(Coins(), 1000);
  Restart();
  Frames(2);
  MakeStage("MiniRoom");
  Clear();
  // One number checks two saved things: 0 would mean the balance was lost in the restart, 2000
  // that the paid flag was lost.
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(dm->GetStageClear("MiniRoom"));
}

TEST_F(ClearPanelTest, EachStagePaysItsOwnCoins) {
  MakeStage("Tutorial");
  Clear();
  panel->PanelOff();
  MakeStage("MiniRoom");
  Clear();
  EXPECT_EQ(Coins(), 2000);
}

// Three stars are the start and each threshold the time exceeds takes one away. 25 against {10,
// 20, 30} passes 10 and 20, so 3 - 2 = 1. A -1 entry takes nothing, so 100 against {10, -1} loses
// one star and keeps 2. 100 against five thresholds would give 3 - 5 = -2 and is held at 0.
TEST(ClearPanelStars, StarsFromThresholds) {
  struct Case {
    float time;
    std::vector<float> thresholds;
    int stars;
  };
  const std::vector<Case> cases = {
      {5, {10, 20, 30}, 3},   {10, {10, 20, 30}, 3},  // equal to a threshold counts as within it
      {10.01f, {10, 20, 30}, 2}, {20, {10, 20, 30}, 2}, {25, {10, 20, 30}, 1},
      {31, {10, 20, 30}, 0},  {100, {10, -1}, 2},     // -1 caps the loss
      {100, {-1}, 3},         {100, {}, 3},
      {100, {10, 20, 30, 40, 50}, 0},                // more than three thresholds never go below 0
      {45, {10, 20, 30, 40, 50}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StageClearPanel::StarsFor(c.time, c.thresholds), c.stars) << "time " << c.time;
}

TEST_F(ClearPanelTest, SpeedRunKeepsTheBestTimeDownwardAndReportsEachNewBestOnce) {
  MakeStage("Tutorial");
  // The three times are chosen around the best one: 25 sets it, 40 is worse and must change
  // nothing, 8 beats it. With the default thresholds of MakeStage, 25 earns one star and 8 earns
  // three.
  Clear(25);
  EXPECT_FLOAT_EQ(dm->GetStageClearTimePeak("Tutorial"), 25);
  EXPECT_EQ(dm->GetStageStarPeak("Tutorial"), 1);
  ASSERT_EQ(games->reports.size(), 1u);
  // The leaderboard score is the time in whole milliseconds: 25 s is sent as 25000.
  EXPECT_EQ(games->reports[0].score, 25000);
  EXPECT_EQ(games->reports[0].leaderboardId, "lb.Tutorial.ClearTime");

  panel->PanelOff();
  Clear(40);
  EXPECT_FLOAT_EQ(dm->GetStageClearTimePeak("Tutorial"), 25) << "a worse time keeps the best";
  EXPECT_EQ(dm->GetStageStarPeak("Tutorial"), 1) << "stars never go down";
  EXPECT_EQ(games->reports.size(), 1u) << "and reports nothing";

  panel->PanelOff();
  Clear(8);
  EXPECT_FLOAT_EQ(dm->GetStageClearTimePeak("Tutorial"), 8);
  EXPECT_EQ(dm->GetStageStarPeak("Tutorial"), 3);
  ASSERT_EQ(games->reports.size(), 2u);
  EXPECT_EQ(games->reports[1].score, 8000);
}

TEST_F(ClearPanelTest, TooManyThresholdsGiveNoNegativeStars) {
  // The same floor as in StarsFromThresholds, seen through the saved record: 100 passes all five
  // limits, the stored peak is 0 rather than -2, and the clear itself still counts.
  MakeStage("Tutorial", {1, 2, 3, 4, 5});
  Clear(100);
  EXPECT_EQ(dm->GetStageStarPeak("Tutorial"), 0);
  EXPECT_TRUE(dm->GetStageClear("Tutorial"));
}

TEST_F(ClearPanelTest, NormalPlayRecordsNoTimeOrStars) {
  MakeStage("Tutorial");
  // A leftover time that would be a fine record. Clear() switches to normal play without touching
  // it, so the checks show that the mode decides what is recorded, not the presence of a time.
  gm->speedRunTime = 3;
  Clear();
  // -1 is what the getter gives for a stage with no recorded time, which keeps it apart from a
  // real time of 0.
  EXPECT_FLOAT_EQ(dm->GetStageClearTimePeak("Tutorial"), -1);
  EXPECT_EQ(dm->GetStageStarPeak("Tutorial"), 0);
  EXPECT_TRUE(games->reports.empty());
  EXPECT_FALSE(panel->leaderBoardButtonTrf->gameObject()->ActiveSelf());
}

TEST_F(ClearPanelTest, AStageMissingFromTheTableIsClearedWithoutCoinsOrEvent) {
  // The clear is stored under the id alone, so it works for an unknown stage. The coins, the event
  // and the next button stay away for an id the table does not hold.
  MakeStage("NoSuchStage");
  Clear();
  EXPECT_TRUE(dm->GetStageClear("NoSuchStage"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_FALSE(panel->nextStageButtonPositions.isShown) << "no next stage is known";
}

// Icons go in as few lines of at most six as will hold them, spread evenly, with the spare ones
// given to the upper lines. 13 needs three lines: 13 / 3 is 4 with 1 left over, so {5, 4, 4}. The
// grid ends at six lines, so 40 is cut to 36, and 0 gives no line at all.
TEST(ClearPanelLayout, RewardLinesHoldTheFullerLinesFirst) {
  struct Case {
    int n;
    std::vector<int> lines;
  };
  const std::vector<Case> cases = {
      {1, {1}}, {6, {6}}, {7, {4, 3}}, {8, {4, 4}}, {12, {6, 6}}, {13, {5, 4, 4}},
      {36, {6, 6, 6, 6, 6, 6}}, {40, {6, 6, 6, 6, 6, 6}},  // more than the grid: capped, no overrun
      {0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(StageClearPanel::LineLengths(c.n), c.lines) << c.n << " rewards";
}

// The first argument of ChosenX says whether this is the last stage, the second whether it is a
// speed run. Each position has its own x, so a mixed-up choice shows in the result.
TEST(ClearPanelButtons, ButtonPlaceFollowsModeAndLastStage) {
  StageClearPanel::ButtonPositions b;
  b.storyPosition = {1, 0};
  b.speedRunPosition = {2, 0};
  b.lastStoryPosition = {3, 0};
  b.lastSpeedPosition = {4, 0};
  EXPECT_EQ(b.ChosenX(false, false), 1);
  EXPECT_EQ(b.ChosenX(false, true), 2);
  EXPECT_EQ(b.ChosenX(true, false), 3);
  EXPECT_EQ(b.ChosenX(true, true), 4);
}

TEST_F(ClearPanelTest, ButtonsShownByModeAndNoNextAfterTheLastStage) {
  struct Case {
    std::string id;
    bool speedRun;
    bool home, next, retry;
  };
  const std::vector<Case> cases = {
      {"Tutorial", false, true, true, false},
      {"Tutorial", true, true, true, true},
      {"Alley", false, true, false, false},  // the last stage of the table
      {"Alley", true, true, false, true},
  };
  // All cases share one panel, so the run also checks that what one mode or stage hid is shown
  // again for the next. The PanelOff at the end of each pass is needed for that.
  for (const auto& c : cases) {
    MakeStage(c.id);
    Clear(c.speedRun ? 5.0f : -1.0f);
    auto shown = [](StageClearPanel::ButtonPositions& p) { return p.myTrf->gameObject()->ActiveSelf(); };
    EXPECT_EQ(shown(panel->homeButtonPositions), c.home) << c.id << " speed-run " << c.speedRun;
    EXPECT_EQ(shown(panel->nextStageButtonPositions), c.next) << c.id << " speed-run " << c.speedRun;
    EXPECT_EQ(shown(panel->resetButtonPositions), c.retry) << c.id << " speed-run " << c.speedRun;
    if (c.home) {
      // -97 is the height at which the home button rests once the timeline has run out.
      EXPECT_FLOAT_EQ(panel->homeButtonPositions.myTrf->anchoredPosition.y, -97) << "came in";
      EXPECT_TRUE(panel->homeButtonPositions.myTrf->gameObject()->GetComponent<rt::Button>()->interactable);
    }
    panel->PanelOff();
  }
}

TEST_F(ClearPanelTest, ButtonsAreNotTappableBeforeTheyComeIn) {
  MakeStage("Tutorial");
  // PanelOn is called directly, because Clear() would run the timeline to its end and miss the
  // moment under test.
  panel->PanelOn({18, 0});
  Frame();
  EXPECT_FALSE(panel->homeButtonPositions.myTrf->gameObject()->GetComponent<rt::Button>()->interactable);
  Seconds(4);
  EXPECT_TRUE(panel->homeButtonPositions.myTrf->gameObject()->GetComponent<rt::Button>()->interactable);
}

TEST_F(ClearPanelTest, NextLoadsTheFollowingStageAndOnlyTheFirstButtonCounts) {
  MakeStage("Tutorial");
  Clear();
  panel->ClickNextButton();
  EXPECT_EQ(gm->nowStageId, "MiniRoom");
  EXPECT_FALSE(gm->isReset);
  EXPECT_TRUE(gm->isLoading);
  // Each of these would leave a trace if it got through: retry would set isReset, home would add
  // the BackToTitle lock, and a second next would move the stage on from MiniRoom.
  panel->ClickResetButton();
  panel->ClickHomeButton();
  panel->ClickNextButton();
  EXPECT_EQ(gm->nowStageId, "MiniRoom");
  EXPECT_FALSE(gm->isReset) << "the retry after next was ignored";
  EXPECT_FALSE(ui->allLockReason.strings.count("BackToTitle")) << "home after next was ignored";
}

TEST_F(ClearPanelTest, RetryReloadsTheSameStageAfreshAndHomeGoesToTheTitle) {
  MakeStage("Tutorial");
  Clear(5);
  panel->ClickResetButton();
  EXPECT_EQ(gm->nowStageId, "Tutorial");
  EXPECT_TRUE(gm->isReset);

  // Retry has used up this panel's one press, so home needs a fresh panel. The started load is
  // settled and the tweens are killed so that nothing from the old world runs on in the new one.
  // The managers and the data prefab are then made before the hub and the stage, the pointers dm
  // and gm being replaced on the way.
  SettleLoads();
  rt::World::Get().Clear();
  rt::TweenManager::Current().KillAll();
  dm = MakeDataManager();
  gm = MakeGameManager();
  std::string error;
  ASSERT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &error), nullptr) << error;
  MakeHub();
  MakeStage("Tutorial");
  Clear();
  panel->ClickHomeButton();
  EXPECT_TRUE(ui->allLockReason.strings.count("BackToTitle"));
  EXPECT_TRUE(gm->isLoading);
}

TEST_F(ClearPanelTest, RewardYesTwiceStartsOneReturnToTheTitle) {
  MakeStage("Tutorial");
  Clear();
  RewardGoodsInformation record;
  // A random reward is described by its category, so this record can go without a
  // goodsInformation.
  record.isRandom = true;
  panel->RewardClick(&record);
  EXPECT_TRUE(panel->buttonClicked);
  EXPECT_TRUE(gm->isLoading);
  // The count after the first press is the baseline; the second yes and the home press must leave
  // it unchanged.
  int locks = static_cast<int>(ui->allLockReason.strings.count("BackToTitle"));
  panel->RewardClick(&record);
  panel->ClickHomeButton();
  EXPECT_EQ(static_cast<int>(ui->allLockReason.strings.count("BackToTitle")), locks);
}

TEST_F(ClearPanelTest, AdvertisementBonusPaysThreeTimesTheCoinsOnce) {
  MakeStage("Tutorial");
  Clear();
  ASSERT_EQ(Coins(), 1000);
  panel->GetAdCoinReward();
  // The bonus comes on top of the coins already paid: 1000 + 3 * 1000 = 4000.
  EXPECT_EQ(Coins(), 4000);
  // This key has no dot after the stage id, while the first-clear key
  // "Tutorial.GetMoneyRewardAlready" has one. They are two separate flags, and each must keep its
  // exact spelling to be found again.
  EXPECT_TRUE(dm->GetBool("TutorialGetAdMoneyRewardAlready"));
  panel->GetAdCoinReward();  // a second reward report
  EXPECT_EQ(Coins(), 4000);
  panel->ClickAdCoinButton();  // the row is used up
  EXPECT_EQ(Coins(), 4000);
}

TEST_F(ClearPanelTest, TheOneShotClearActionRunsOnce) {
  MakeStage("Tutorial");
  int runs = 0;
  // The action is dropped once it has run, so a listener that wants every clear has to be added
  // again each time.
  panel->stageClearAction.Add([&] { ++runs; });
  Clear();
  panel->PanelOff();
  Clear();
  EXPECT_EQ(runs, 1);
}

}  // namespace

namespace {

// Tenths are cut off, not rounded: 59.95 shows 00:59.9, so a time never appears to reach a minute
// it did not reach. The hours field appears from 3600 s on, and a negative time shows as zero.
TEST(ClearPanelTime, ClockFormat) {
  struct Case {
    float seconds;
    const char* shown;
  };
  for (Case c : {Case{0, "00:00.0"}, Case{59.95f, "00:59.9"}, Case{60, "01:00.0"}, Case{0.999f, "00:00.9"},
                 Case{3599.95f, "59:59.9"}, Case{3600, "01:00:00.0"}, Case{-3, "00:00.0"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(StageClearPanel::FormatClearTime(c.seconds), c.shown);
  }
}

// The body grows with what it shows and the rows never overlap, top down:
// label, (stars), (time), (reward label, icon lines), (coins).
TEST(ClearPanelLayout, RowsStackTopDownAndTheFrameHoldsThem) {
  struct Case {
    bool stars, time;
    int lines;
    bool coins;
  };
  const std::vector<Case> cases = {
      {false, false, 0, false}, {false, false, 0, true}, {false, false, 1, true},
      {true, true, 1, true},    {true, true, 2, false},  {false, true, 0, true},
  };
  float lastBottom = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stars << c.time << c.lines << c.coins);
    // The label sits at y 0 without stars and at 16 with them, and icon lines are 30 apart. All
    // values are relative to the panel, with y growing upward.
    auto l = StageClearPanel::LayoutFor(c.stars, c.time, c.lines, c.coins, {0, 0}, {0, 16}, 30);
    EXPECT_EQ(l.clearTextY, c.stars ? 16 : 0);
    // y holds the lower edge of the last row placed, and each row shown must have its top at or
    // below it. Without stars it starts at 0 - 10 = -10, with stars at -18 - 8 = -26. Text rows
    // reach 6 to either side of their centre, icons 11.
    float y = c.stars ? -18 - 8 : l.clearTextY - 10;  // below the stars / the label
    if (c.time) {
      EXPECT_LE(l.timeRowY + 6, y);
      y = l.timeRowY - 6;
    }
    if (c.lines > 0) {
      EXPECT_LE(l.rewardTextY + 6, y);
      EXPECT_LE(l.slotsY + 11, l.rewardTextY - 6);
      // slotsY is the centre of the first icon line. With two lines the block ends at slotsY - 30
      // - 11, that is 41 below it.
      y = l.slotsY - 30 * (c.lines - 1) - 11;
    }
    if (c.coins) {
      EXPECT_LE(l.coinRowY + 6, y);
      y = l.coinRowY - 6;
    }
    EXPECT_LT(l.frameBottom, y) << "the frame holds the lowest row";
    EXPECT_GT(l.frameTop, l.clearTextY);
    lastBottom = l.frameBottom;
  }
  (void)lastBottom;
}

}  // namespace

TEST_F(ClearPanelTest, TheCoinsRowShowsWithoutRewardsAndTheTimeOnlyInSpeedRun) {
  MakeStage("Tutorial");
  Clear();
  EXPECT_GT(panel->coinRowCg->alpha, 0.99f) << "coins paid by this clear show without rewards";
  EXPECT_EQ(panel->coinRowTexts[0]->GetText(), "1000");
  EXPECT_FALSE(panel->timeRowTrf->gameObject()->ActiveSelf());
  panel->PanelOff();
  MakeStage("MiniRoom");
  // Also covers the cut to tenths on the live panel: 12.34 is shown as 00:12.3. On this first
  // timed clear the best time equals the time just made.
  Clear(12.34f);
  ASSERT_TRUE(panel->timeRowTrf->gameObject()->ActiveSelf());
  EXPECT_GT(panel->timeRowCg->alpha, 0.99f);
  EXPECT_NE(panel->timeText->GetText().find("00:12.3"), std::string::npos) << panel->timeText->GetText();
  EXPECT_NE(panel->bestTimeText->GetText().find("00:12.3"), std::string::npos);
  panel->PanelOff();
  Clear(20);
  EXPECT_NE(panel->timeText->GetText().find("00:20.0"), std::string::npos);
  EXPECT_NE(panel->bestTimeText->GetText().find("00:12.3"), std::string::npos) << "the best stays";
  EXPECT_LT(panel->coinRowCg->alpha, 0.01f) << "a replay pays nothing and shows no coins";
}

TEST_F(ClearPanelTest, ThePauseStaysShutWhileThePanelShows) {
  MakeStage("Tutorial");
  Clear();
  // The same call is made twice with only PanelOff in between, so the change in result can come
  // from nothing but the panel.
  ui->PausePanelOn();
  EXPECT_FALSE(ui->isPausePanelOn);
  panel->PanelOff();
  ui->PausePanelOn();
  EXPECT_TRUE(ui->isPausePanelOn) << "the lock goes with the panel";
}

TEST_F(ClearPanelTest, EachRewardIconShowsItsOwnPicture) {
  MakeStage("Tutorial");
  // The sprites are empty, since they are compared by pointer: three separate objects are enough
  // to tell the pictures apart.
  auto dress = std::make_shared<rt::Sprite>();
  auto room = std::make_shared<rt::Sprite>();
  auto goodsIcon = std::make_shared<rt::Sprite>();
  ui->randomBoxSprites.randomBoxDressIcon = dress;
  ui->randomBoxSprites.randomBoxMyRoomIcon = room;
  RewardGoodsInformation a, b;
  a.isRandom = b.isRandom = true;
  a.rewardGoodsCategory = RewardGoodsInformation::RewardGoodsCategory::Dress;
  b.rewardGoodsCategory = RewardGoodsInformation::RewardGoodsCategory::MyRoom;
  auto* goods = rt::World::Get().CreateObject("Goods")->AddComponent<GoodsInformation>();
  goods->myIcon = goodsIcon;
  RewardGoodsInformation c;
  c.isRandom = false;
  c.goodsInformation = goods;
  EXPECT_EQ(RewardSlot::IconFor(a, &ui->randomBoxSprites), dress);
  EXPECT_EQ(RewardSlot::IconFor(b, &ui->randomBoxSprites), room);
  EXPECT_EQ(RewardSlot::IconFor(c, &ui->randomBoxSprites), goodsIcon);
  // Without a sprite table a random reward gets no picture rather than a failure.
  EXPECT_EQ(RewardSlot::IconFor(a, nullptr), nullptr);

  Clear();
  // The slots are made after Clear() because the stage itself brings no rewards. The records are
  // passed by address, so they must live as long as the panel may use them.
  panel->MakeSlots({&a, &b, &c});
  EXPECT_EQ(panel->ShownRewardIcons(), 3);
  std::vector<rt::SpritePtr> shown;
  // Inactive slots are left out, so spare ones do not count. Counting each picture once, instead
  // of comparing the list, leaves the order of the slots free.
  for (RewardSlot* s : hubObj->GetComponentsInChildren<RewardSlot>(false)) shown.push_back(s->myIcon->sprite);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), dress), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), room), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), goodsIcon), 1);
}

namespace {
// Climbs the parents from `go`, so `root` itself counts as under `root`, and a draw command with a
// null source gives false.
bool UnderObject(const rt::GameObject* go, const rt::GameObject* root) {
  for (; go; go = go->Parent())
    if (go == root) return true;
  return false;
}
// The most opaque thing drawn from under `root`, text or picture: 0 when nothing shows.
float ShownAlphaUnder(const rt::GameObject* root, rt::UiDrawCommand::Kind kind) {
  // A fresh draw list is built on each call, so the alpha is that of what would be drawn now, not
  // the colour set on a single component.
  rt::UiDrawList list;
  rt::UiSystem::BuildDrawList(list);
  float a = 0;
  for (const auto& c : list.commands)
    if (c.kind == kind && UnderObject(c.source, root)) a = std::max(a, c.color.a);
  return a;
}

}  // namespace

TEST_F(ClearPanelTest, AButtonsLabelIsUnseenUntilTheButtonComesIn) {
  MakeStage("Tutorial");
  rt::GameObject* home = panel->homeButtonPositions.myTrf->gameObject();
  // No string tables here: give the label its word by hand.
  for (rt::Text* t : home->GetComponentsInChildren<rt::Text>(true)) t->SetText("Home");
  panel->PanelOn({18, 0});
  Frame();
  // Keeps the zero checks below honest: an inactive button would draw nothing either and they
  // would pass for the wrong reason.
  ASSERT_TRUE(home->ActiveInHierarchy());
  EXPECT_EQ(ShownAlphaUnder(home, rt::UiDrawCommand::Kind::Text), 0) << "no label alone over the item bar";
  EXPECT_EQ(ShownAlphaUnder(home, rt::UiDrawCommand::Kind::Quad), 0);
  Seconds(4);
  EXPECT_FLOAT_EQ(ShownAlphaUnder(home, rt::UiDrawCommand::Kind::Text), 1) << "the label came in with its button";
  EXPECT_FLOAT_EQ(ShownAlphaUnder(home, rt::UiDrawCommand::Kind::Quad), 1);
}

// The real hub, alone: its in-game panel holds the pause button and the item bar.
class ClearPanelOrderTest : public TitleTestWorld {};

TEST_F(ClearPanelOrderTest, ThePanelDrawsOverTheInStageBarAndUnderTheQuestionBox) {
  std::string error;
  rt::GameObject* realHub = rt::SceneLoader::InstantiatePrefab("UIHub", nullptr, &error);
  ASSERT_NE(realHub, nullptr) << error;
  rt::GameObject* clear = rt::SceneLoader::InstantiatePrefab("StageClearPanel", realHub, &error);
  ASSERT_NE(clear, nullptr) << error;
  rt::GameObject* question = rt::SceneLoader::InstantiatePrefab("SelectPanel", realHub, &error);
  ASSERT_NE(question, nullptr) << error;
  rt::GameObject* inGame = realHub->FindChild("InGamePanel");
  ASSERT_NE(inGame, nullptr);
  // The parts are switched on by hand because only the draw order matters here, so no stage is
  // cleared and no timeline is played.
  inGame->SetActive(true);
  clear->FindChild("Panel")->SetActive(true);
  rt::GameObject* home = clear->FindChild("Panel")->FindChild("Home");
  home->SetActive(true);
  auto* questionBox = question->GetComponent<SelectPanel>();
  ASSERT_NE(questionBox, nullptr);
  questionBox->myObj->SetActive(true);
  Frame();

  rt::UiDrawList list;
  rt::UiSystem::BuildDrawList(list);
  // Positions in the draw list, where a later command covers an earlier one; -1 means not seen.
  // The last command of the lower layer is compared with the first of the upper one, so the layers
  // may not interleave. With the bar ending at 9, home at 10 to 12 and the question from 13, both
  // checks hold.
  int lastBar = -1, firstHome = -1, lastHome = -1, firstQuestion = -1;
  for (int i = 0; i < static_cast<int>(list.commands.size()); ++i) {
    const rt::GameObject* src = list.commands[i].source;
    if (UnderObject(src, inGame)) lastBar = i;
    if (UnderObject(src, home)) {
      if (firstHome < 0) firstHome = i;
      lastHome = i;
    }
    if (firstQuestion < 0 && UnderObject(src, questionBox->myObj.Get())) firstQuestion = i;
  }
  // A missing bar would leave lastBar at -1 and let the comparison below pass on its own, so each
  // layer must have been drawn. lastHome is set together with firstHome and needs no check.
  ASSERT_GE(lastBar, 0);
  ASSERT_GE(firstHome, 0);
  ASSERT_GE(firstQuestion, 0);
  EXPECT_GT(firstHome, lastBar) << "the clear panel's buttons draw over the item bar";
  EXPECT_GT(firstQuestion, lastHome) << "a reward's question opens over the panel";
}

// The ad row's x3 badge stands apart from the pill, also at the top of its
// pulse and with either language's label; the pair stays on the screen.
TEST_F(ClearPanelOrderTest, TheTimesThreeBadgeStandsClearOfTheAdPillInBothLanguages) {
  for (const char* label : {"Watch an ad for", "\xEA\xB4\x91\xEA\xB3\xA0 \xEB\xB3\xB4\xEA\xB3\xA0 \xEB\xB0\x9B\xEA\xB8\xB0"}) {
    SCOPED_TRACE(label);
    std::string error;
    rt::GameObject* realHub = rt::SceneLoader::InstantiatePrefab("UIHub", nullptr, &error);
    ASSERT_NE(realHub, nullptr) << error;
    rt::GameObject* clear = rt::SceneLoader::InstantiatePrefab("StageClearPanel", realHub, &error);
    ASSERT_NE(clear, nullptr) << error;
    auto* clearPanel = clear->GetComponent<StageClearPanel>();
    ASSERT_NE(clearPanel, nullptr);
    clear->FindChild("Panel")->SetActive(true);
    ASSERT_TRUE(clearPanel->adLineText && clearPanel->adMultiTrf && clearPanel->adRowTrf);
    clearPanel->adLineText->SetText(label);
    // The amount is set by hand before ButtonsOn, because no stage is cleared in this test to
    // supply it.
    clearPanel->targetAddMoney = 1000;
    clearPanel->ButtonsOn(0);
    Frames(3);
    // Set after the frames have run, with the rectangles read at once, so that the animation has
    // no frame in which to change the scale again.
    clearPanel->adMultiTrf->gameObject()->transform.SetLocalScale({1.5f, 1.5f, 1});  // the pulse's top
    rt::Rect pill = clearPanel->adRowTrf->PlayAreaRect();
    rt::Rect badge = clearPanel->adMultiTrf->PlayAreaRect();
    EXPECT_GE(badge.x, pill.x + pill.w + 1) << "the badge starts right of the pill";
    EXPECT_GE(pill.x, 0);
    EXPECT_LE(badge.x + badge.w, rt::kPlayAreaWidth);
    // Centred as a pair: the gaps to either screen edge differ by little.
    float left = pill.x, right = rt::kPlayAreaWidth - (badge.x + badge.w * 2 / 3);
    // The badge is measured at 1.5 times its size, so `right` uses two thirds of the width to get
    // back to the resting one: 30 measured is 20 at rest. The tolerance of 12 allows for labels of
    // different length.
    EXPECT_NEAR(left, right, 12);
    // The hub is removed, and a frame run, before the next label builds its own, so neither label
    // is measured in a layout left by the other.
    rt::Destroy(realHub);
    Frames(1);
  }
}
