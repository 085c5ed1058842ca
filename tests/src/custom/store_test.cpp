// The coin store: purchases, the free-coin cool-down and its countdown, and how
// stored claim times are read.
#include <gtest/gtest.h>

#include <chrono>

#include "../core/GameCoreTestWorld.h"
#include "custom/ADCoinPanel.h"
#include "custom/StorePanel.h"
#include "engine/core/files.h"
#include "engine/ui/text.h"

namespace {

using TP = rt::Clock::TimePoint;
using std::chrono::seconds;

// The instant that all claim times are offset from, so the expected seconds come out exact and do
// not depend on the real clock.
const TP kStoreStart = *rt::Clock::FromIso("2026-03-01T12:00:00Z");

// Time stands still in these tests unless they change now, which the replaced clock returns. The
// offer is therefore driven by hand: a test moves now and then calls Update() or CheckTimerEnd().
class StoreTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    now = kStoreStart;
    rt::Clock::Set([this] { return now; });
    dm = MakeDataManager();
    auto* go = rt::World::Get().CreateObject("FreeCoin");
    offer = go->AddComponent<ADCoinPanel>();
    cover = rt::World::Get().CreateObject("Cover");
    offer->whiteCover = cover;
    for (auto* t : {&hours, &minutes, &secs}) *t = rt::World::Get().CreateObject("T")->AddComponent<rt::Text>();
    offer->hourText = hours;
    offer->minutesText = minutes;
    offer->secondsText = secs;
  }
  void TearDown() override {
    // The clock's function holds this fixture's address, so it is removed before the fixture goes.
    // A later clock reading would otherwise call into a destroyed object.
    rt::Clock::Set(nullptr);
    GameCoreTestWorld::TearDown();
  }
  std::string Shown() const { return hours->text + ":" + minutes->text + ":" + secs->text; }

  TP now;
  DataManager* dm = nullptr;
  ADCoinPanel* offer = nullptr;
  rt::GameObject* cover = nullptr;
  rt::Text *hours = nullptr, *minutes = nullptr, *secs = nullptr;
};

struct CountdownCase {
  double remaining;
  const char* h;
  const char* m;
  const char* s;
};

// The shown value is the whole seconds left plus one, and not below zero: 3598.9 becomes 3599,
// shown as 00:59:59, and an even 3600 becomes 3601. At -0.5 the sum is already 0. Hours are not
// wrapped at a day, so 108000 seconds show as 30 hours.
TEST(StoreCountdown, RoundsUpToTheNextWholeSecond) {
  const CountdownCase cases[] = {
      {3600, "01", "00", "01"}, {3599.5, "01", "00", "00"}, {3599, "01", "00", "00"},
      {3598.9, "00", "59", "59"}, {59, "00", "01", "00"},  {0.4, "00", "00", "01"},
      {0, "00", "00", "01"},      {-0.5, "00", "00", "00"}, {-10, "00", "00", "00"},
      {7322.2, "02", "02", "03"}, {36000 * 3, "30", "00", "01"}};
  for (const auto& c : cases) {
    auto t = ADCoinPanel::CountdownTexts(c.remaining);
    EXPECT_EQ(t[0], c.h) << c.remaining;
    EXPECT_EQ(t[1], c.m) << c.remaining;
    EXPECT_EQ(t[2], c.s) << c.remaining;
  }
}

// What a stored text should be read as. For unreadable rows the remaining value is not compared
// exactly; it only has to be zero or less.
struct ClaimCase {
  const char* name;
  std::string text;
  bool hasTime;
  bool unreadable;
  bool ahead;
  double remaining;  // with a one-hour cool-down; ignored without a time
};

// With a cool-down of 3600 seconds, a claim 10 seconds old leaves 3590 and one 7200 seconds old
// leaves -3600. "Nothing" means that no claim was made, whereas an empty text counts as
// unreadable.
TEST(StoreClaimTimes, ReadFromTheirStoredText) {
  const ClaimCase cases[] = {
      {"none", "Nothing", false, false, false, 0},
      {"fresh", rt::Clock::ToIso(kStoreStart - seconds(10)), true, false, false, 3590},
      {"now", rt::Clock::ToIso(kStoreStart), true, false, false, 3600},
      {"old", rt::Clock::ToIso(kStoreStart - seconds(7200)), true, false, false, -3600},
      // The clock was put back: the wait starts again from now, one cool-down long.
      {"ahead", rt::Clock::ToIso(kStoreStart + seconds(7200)), true, false, true, 3600},
      {"ahead a day", rt::Clock::ToIso(kStoreStart + seconds(86400)), true, false, true, 3600},
      {"unreadable", "yesterday at noon", true, true, false, -1},
      {"empty", "", true, true, false, -1},
  };
  for (const auto& c : cases) {
    auto claim = ADCoinPanel::ReadClaim(c.text, kStoreStart);
    EXPECT_EQ(claim.time.has_value(), c.hasTime) << c.name;
    EXPECT_EQ(claim.unreadable, c.unreadable) << c.name;
    EXPECT_EQ(claim.ahead, c.ahead) << c.name;
    // Without a claim there is no time to measure from, and reading the empty optional below would
    // be undefined.
    if (!claim.time) continue;
    double r = ADCoinPanel::RemainingSeconds(kStoreStart, *claim.time, 1.0);
    if (c.unreadable)
      EXPECT_LE(r, 0) << c.name << ": an unreadable claim must not lock the offer";
    else
      EXPECT_DOUBLE_EQ(r, c.remaining) << c.name;
  }
}

// The first claim finds nothing stored and pays 2000 at once. From then on the stored time
// decides, so repeated reports within the hour pay nothing and leave that time alone.
TEST_F(StoreTest, RewardPaysOncePerCoolDown) {
  offer->GetReward();
  EXPECT_EQ(dm->GetCoinValue(), 2000);
  EXPECT_EQ(dm->lastFreeAdCoinClickTimeSaver.GetValue(), rt::Clock::ToIso(kStoreStart));
  EXPECT_TRUE(offer->isTimerOn);
  EXPECT_TRUE(cover->ActiveSelf());
  EXPECT_EQ(Shown(), "01:00:01");  // a whole second left still counts the one under way

  // The service reports the reward again, and again a minute later: nothing more.
  offer->GetReward();
  now += seconds(60);
  offer->GetReward();
  EXPECT_EQ(dm->GetCoinValue(), 2000);
  EXPECT_FALSE(offer->CheckTimerEnd());
  offer->Update();
  // After 60 seconds 3540 are left, and the one under way makes 3541, or 59 minutes and 1 second.
  EXPECT_EQ(Shown(), "00:59:01");

  // The cool-down ends exactly at 3600 seconds, not one second later. Update() then switches the
  // timer off and hides the cover.
  now = kStoreStart + seconds(3600);
  EXPECT_TRUE(offer->CheckTimerEnd());
  offer->Update();
  EXPECT_FALSE(offer->isTimerOn);
  EXPECT_FALSE(cover->ActiveSelf());
  offer->GetReward();
  EXPECT_EQ(dm->GetCoinValue(), 4000);
}

TEST_F(StoreTest, ClockPutBackRestartsTheCoolDownWithoutPaying) {
  offer->GetReward();
  ASSERT_EQ(dm->GetCoinValue(), 2000);
  // The stored claim now lies five hours ahead. Measured plainly, it would lock the offer for six
  // hours, so GetReward() stores the present time instead and pays nothing.
  now = kStoreStart - seconds(5 * 3600);
  offer->GetReward();
  EXPECT_EQ(dm->GetCoinValue(), 2000);
  EXPECT_EQ(dm->lastFreeAdCoinClickTimeSaver.GetValue(), rt::Clock::ToIso(now));
  EXPECT_FALSE(offer->CheckTimerEnd());
  // One cool-down from the moment the clock went back, not six hours.
  now += seconds(3599);
  EXPECT_FALSE(offer->CheckTimerEnd());
  now += seconds(1);
  EXPECT_TRUE(offer->CheckTimerEnd());
  offer->GetReward();
  EXPECT_EQ(dm->GetCoinValue(), 4000);
}

// Init() has to work out the state from the stored text alone, as after a restart. No claim leaves
// the offer open, a claim half an hour old leaves 1800 seconds and shows 00:30:01, and one a
// second past the hour turns the timer off again.
TEST_F(StoreTest, InitRebuildsTheTimerFromTheStoredClaim) {
  offer->Init();
  EXPECT_FALSE(offer->isTimerOn);
  EXPECT_TRUE(offer->CheckTimerEnd());

  dm->lastFreeAdCoinClickTimeSaver.SetValue(rt::Clock::ToIso(kStoreStart - seconds(1800)));
  dm->isInitlastFreeAdCoinClickTime = false;
  offer->Init();
  EXPECT_TRUE(offer->isTimerOn);
  EXPECT_TRUE(cover->ActiveSelf());
  EXPECT_EQ(Shown(), "00:30:01");

  dm->lastFreeAdCoinClickTimeSaver.SetValue(rt::Clock::ToIso(kStoreStart - seconds(3601)));
  offer->Init();
  EXPECT_FALSE(offer->isTimerOn);
  EXPECT_FALSE(cover->ActiveSelf());
}

// The coins held, the kind bought, and the coins and both box counts after one click.
struct PurchaseCase {
  int coins;
  StorePanelRandomBoxPanel::RandomBoxType type;
  int coinsAfter, dressAfter, roomAfter;
};

// A box of either kind costs 1000. 999 coins buy nothing and stay whole, 1000 leave 0, and 2500
// leave 1500 with one box, so a click buys a single box however much is held.
TEST_F(StoreTest, PurchasesTakeThePriceOrNothing) {
  using T = StorePanelRandomBoxPanel::RandomBoxType;
  const PurchaseCase cases[] = {
      {0, T::Dress, 0, 0, 0},         {999, T::Dress, 999, 0, 0},   {1000, T::Dress, 0, 1, 0},
      {999, T::Furniture, 999, 0, 0}, {1000, T::Furniture, 0, 0, 1}, {2500, T::Furniture, 1500, 0, 1},
  };
  auto* go = rt::World::Get().CreateObject("Box");
  auto* panel = go->AddComponent<StorePanelRandomBoxPanel>();
  auto* count = go->AddComponent<rt::Text>();
  panel->boxNumText = count;
  for (const auto& c : cases) {
    // The coins and both counts are set anew for each row, since the panel and the saved values
    // are shared by all of them.
    dm->SetCoinValue(c.coins);
    dm->randomBoxDressIntSaver.SetValue(0);
    dm->randomBoxMyRoomIntSaver.SetValue(0);
    panel->myBoxType = c.type;
    panel->RenewalBoxNum();
    panel->ClickRandomBoxButton();
    EXPECT_EQ(dm->GetCoinValue(), c.coinsAfter) << c.coins;
    EXPECT_EQ(dm->randomBoxDressIntSaver.GetValue(), c.dressAfter) << c.coins;
    EXPECT_EQ(dm->randomBoxMyRoomIntSaver.GetValue(), c.roomAfter) << c.coins;
    // The label follows the panel's own kind, so it must show the new count right after the click.
    EXPECT_EQ(count->text, std::to_string(c.type == T::Dress ? c.dressAfter : c.roomAfter)) << c.coins;
  }
}

}  // namespace
