// The question box, the coin counter's count animation and the speed-run clock.
#include <gtest/gtest.h>

#include "../title/TitleTestWorld.h"
#include "engine/scene/loader.h"
#include "engine/loc/localization.h"
#include "engine/ui/text.h"
#include "stage/hud/PausePanel.h"
#include "ui/InStageSpeedRunUI.h"

namespace {

// Drives the in-game panels and counters by calling them directly, then steps time with Seconds or
// Frame and reads what is left on show. The question box tests share a hub made in SetUp, and the
// pause questions build on that same fixture, while the clock and coin flight start from the bare
// TitleTestWorld. Many checks come in pairs: one right after the call, for state that must change
// at once, and one after a wait, for animations that must finish or stay stopped.
class PanelsTest : public TitleTestWorld {
 protected:
  void SetUp() override {
    TitleTestWorld::SetUp();
    MakeHub();
  }
  // Reads the object's active flag, which is separate from isOn: an answer clears isOn at once,
  // but the object is hidden only when the closing animation is over.
  bool BoxShown() { return box->myObj->ActiveSelf(); }
};

TEST_F(PanelsTest, ClosingYesRunsOnceAndASecondTapDoesNothing) {
  int yes = 0, no = 0;
  box->OnPanel("Q?", [&] { ++yes; }, [&] { ++no; }, true, true);
  EXPECT_TRUE(box->isOn);
  EXPECT_TRUE(BoxShown());
  box->ClickYes();
  // No time passes between these taps, so the box has to refuse them from the moment of the first
  // yes, not from the end of the fade.
  box->ClickYes();
  box->ClickNo();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_FALSE(box->isOn);
  Seconds(0.5);
  EXPECT_FALSE(BoxShown()) << "hidden after the fade and the shrink";
}

TEST_F(PanelsTest, AYesThatDoesNotCloseStaysAnswerable) {
  int yes = 0;
  // The fourth argument decides whether a yes closes the box. With false both taps count and isOn
  // holds until ClickNo, which must also cope with the empty no action.
  box->OnPanel("Q?", [&] { ++yes; }, {}, false, true);
  box->ClickYes();
  box->ClickYes();
  EXPECT_EQ(yes, 2);
  EXPECT_TRUE(box->isOn);
  box->ClickNo();
  EXPECT_FALSE(box->isOn);
}

TEST_F(PanelsTest, OneButtonNoticeHidesYesAndAnswersWithItsAction) {
  int ok = 0;
  box->OnOneButton("Notice", "OK", [&] { ++ok; }, true);
  EXPECT_FALSE(box->leftBtnObj->ActiveSelf());
  EXPECT_EQ(box->rightText->GetText(), "OK");
  EXPECT_EQ(box->rightBtnTrf->anchoredPosition, box->centerPosition);
  // The single button is the right-hand one, so the notice is answered through ClickNo and its
  // action runs from there.
  box->ClickNo();
  EXPECT_EQ(ok, 1);
  // The two-button form puts everything back.
  box->OnPanel("Q?", {}, {}, true, true);
  EXPECT_TRUE(box->leftBtnObj->ActiveSelf());
  EXPECT_EQ(box->rightBtnTrf->anchoredPosition, box->rightPosition);
}

TEST_F(PanelsTest, ClosingAtOnceDuringTheOpeningStaysClosed) {
  box->OnPanel("Q?", {}, {}, true, true);
  Frame();
  // Hides the box within the call, one frame into the opening. The half second that follows would
  // let an opening still running show it again.
  box->OffPanel2();
  EXPECT_FALSE(BoxShown());
  Seconds(0.5);
  EXPECT_FALSE(BoxShown());
  EXPECT_FALSE(box->isOn);
}

TEST_F(PanelsTest, ReopeningWhileClosingKeepsTheBoxShown) {
  box->OnPanel("first", {}, {}, true, true);
  Seconds(0.3);
  box->ClickNo();
  // Only 0.05 s into the closing, so the second question arrives while the box is still shrinking.
  // The 0.6 s after it outlasts the closing, and a leftover shrink would show up as a hidden box
  // or a width below fullScale.
  Seconds(0.05);
  box->OnPanel("second", {}, {}, true, true);
  Seconds(0.6);
  EXPECT_TRUE(BoxShown());
  EXPECT_EQ(box->questionText->GetText(), "second");
  EXPECT_FLOAT_EQ(box->myTrf->sizeDelta.x, box->fullScale.x);
}

TEST_F(PanelsTest, ReAskingSwapsTheQuestionAndActionsKeepingItOpen) {
  int second = 0;
  box->OnPanel("first", {}, {}, false, true);
  // The new question also replaces the closing rule, from false to true. isOn must hold
  // throughout, while the text is read only after 0.4 s.
  box->ReOnPanel("second", [&] { ++second; }, {}, true, true);
  EXPECT_TRUE(box->isOn);
  Seconds(0.4);
  EXPECT_EQ(box->questionText->GetText(), "second");
  box->ClickYes();
  EXPECT_EQ(second, 1);
}

TEST_F(PanelsTest, CountAnimationsRunOneAtATime) {
  // The arguments start with the from value, the to value and the seconds: 100 down to 70 in 0.3
  // s.
  coins->SetTextAnimation(100, 70, 0.3f, 0);
  Seconds(0.5);
  EXPECT_EQ(coins->ShownValue(), 70) << "counts down too";
  coins->SetTextAnimation(0, 1000, 1.0f, 0);
  Seconds(0.3);
  int mid = coins->ShownValue();
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 1000);
  coins->SetTextAnimation(500, 400, 0.2f, 0);  // a purchase during the count-up
  // Long enough for both the 0.2 s count and the 0.7 s left of the first one, so a count-up still
  // running would have ended on 1000 by now.
  Seconds(1.5);
  EXPECT_EQ(coins->ShownValue(), 400) << "the stopped count-up does not write again";
}

TEST(SpeedRunClock, DigitsOfTheClock) {
  struct Case {
    float t;
    int h, m, s, tenths;
    bool hours;
  };
  // Digits are cut, not rounded: 59.95 stays 59.9 and does not become a minute. 3725.25 is 3600 +
  // 2 * 60 + 5.25, giving 1, 2, 5 and tenth 2. Hours show from 3600 on, and a negative time reads
  // as zero.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, false},        {59.95f, 0, 0, 59, 9, false}, {60.0f, 0, 1, 0, 0, false},
      {0.999f, 0, 0, 0, 9, false},   {3599.95f, 0, 59, 59, 9, false}, {3600, 1, 0, 0, 0, true},
      {3725.25f, 1, 2, 5, 2, true},  {-3, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    auto d = InStageSpeedRunUI::Digits(c.t);
    EXPECT_EQ(d.hours, c.h) << c.t;
    EXPECT_EQ(d.minutes, c.m) << c.t;
    EXPECT_EQ(d.seconds, c.s) << c.t;
    EXPECT_EQ(d.tenths, c.tenths) << c.t;
    EXPECT_EQ(d.showHours, c.hours) << c.t;
  }
  EXPECT_EQ(InStageSpeedRunUI::D2(5), "05");
  // Two digits is a minimum width, so longer numbers are kept whole.
  EXPECT_EQ(InStageSpeedRunUI::D2(123), "123");
}

class ClockTest : public TitleTestWorld {
 protected:
  void SetUp() override {
    TitleTestWorld::SetUp();
    std::string error;
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use clock without
    // a null check.
    ASSERT_NE(rt::SceneLoader::InstantiatePrefab("InStageSpeedRunUI", nullptr, &error), nullptr) << error;
    clock = InStageSpeedRunUI::Find();
    ASSERT_NE(clock, nullptr);
  }
  InStageSpeedRunUI* clock = nullptr;
};

TEST_F(ClockTest, RunsFromZeroStopsAndKeepsTheTime) {
  // A leftover time from an earlier run. Starting the clock must reset it within the call, before
  // a frame has passed.
  gm->speedRunTime = 99;
  clock->SetActive(true);
  clock->PlaySpeedRunCor();
  EXPECT_FLOAT_EQ(gm->speedRunTime, 0);
  Seconds(1.5);
  clock->StopSpeedRunCor();
  float t = gm->speedRunTime;
  EXPECT_NEAR(t, 1.5f, 0.05f);
  Seconds(1);
  EXPECT_FLOAT_EQ(gm->speedRunTime, t);
  EXPECT_EQ(clock->secondsText->GetText(), "01");
}

TEST_F(ClockTest, BlinkEndsWithTheDigitsShowing) {
  clock->SetActive(true);
  clock->PlayBlankRoutine();
  Seconds(0.35);  // first flip: hidden
  EXPECT_FALSE(clock->fontsObj->ActiveSelf());
  // Stopping does not show the digits at once: the routine runs on to its next flip, which falls
  // between 0.65 and 0.95 s after the start, and ends there.
  clock->StopBlankRoutine();
  Seconds(0.3);
  EXPECT_FALSE(clock->fontsObj->ActiveSelf()) << "stays hidden until the next flip";
  Seconds(0.3);
  EXPECT_TRUE(clock->fontsObj->ActiveSelf());
  Seconds(2);
  EXPECT_TRUE(clock->fontsObj->ActiveSelf()) << "and the blink has ended";
}

}  // namespace

#include "core/CameraController.h"
#include "core/PoolingManagerBase.h"
#include "ui/CoinParticle.h"

namespace {

TEST(CoinFlight, HopAndFlightTimes) {
  EXPECT_FLOAT_EQ(CoinParticle::MoveTime({0, 0}), 0.2f);
  // The offset (30, 40) is 50 long, so the hop takes 0.75 + 0.2 = 0.95 s.
  EXPECT_FLOAT_EQ(CoinParticle::MoveTime({30, 40}), 50 * 0.015f + 0.2f);
  EXPECT_FLOAT_EQ(CoinParticle::FlyingDuration(432, 1), 1.0f);
  EXPECT_FLOAT_EQ(CoinParticle::FlyingDuration(432, 2), 2.0f) << "same on-screen speed under zoom";
}

class CoinFlightTest : public TitleTestWorld {};

TEST_F(CoinFlightTest, ACoinHopsRestsFliesPulsesTheIconAndGoesBackToItsPool) {
  auto* camGo = rt::World::Get().CreateObject("Camera");
  auto* cam = camGo->AddComponent<CameraController>();
  gm->cameraController = cam;
  // Zoom 2 doubles the flight time and halves the coin's drawn scale, as checked below.
  cam->targetZoomValue = 2;
  std::string error;
  rt::GameObject* tmpl = rt::SceneLoader::InstantiatePrefab("CoinParticle", nullptr, &error);
  ASSERT_NE(tmpl, nullptr) << error;
  auto* poolGo = rt::World::Get().CreateObject("CoinPool");
  auto* pool = poolGo->AddComponent<PoolingManagerBase>();
  pool->poolObject = tmpl->GetComponent<CoinParticle>();
  auto* target = rt::World::Get().CreateObject("Icon");
  target->transform.SetPosition({0, 216, 0});

  auto* coin = pool->PopObject<CoinParticle>();
  ASSERT_NE(coin, nullptr);
  float arrive = coin->DoJumpAndFly({0, 0}, {0, 0}, 24, target, 0.1f);
  // The 0.1 is the delay passed in, 0.2 is MoveTime for a hop of no length, and 216 units at zoom
  // 2 fly for 432 / 432 = 1 s. With the further 0.5 s the coin arrives at 1.8 s.
  EXPECT_FLOAT_EQ(arrive, 0.1f + 0.5f + 0.2f + 216 * 2 / 432.0f);
  Frame();
  EXPECT_FLOAT_EQ(coin->Trf()->transform.LocalScale().x, 0.5f) << "drawn smaller under zoom 2";
  Seconds(arrive - 0.1);
  EXPECT_TRUE(coin->Obj()->ActiveSelf()) << "still on its way";
  // Carries the coin past its arrival, yet is short enough to find the icon still enlarged.
  Seconds(0.25);
  EXPECT_FALSE(coin->Obj()->ActiveSelf()) << "arrived and handed back";
  EXPECT_EQ(pool->popList.size(), 0u);
  EXPECT_GT(target->transform.LocalScale().x, 1.0f) << "the icon pulses on arrival";
}

}  // namespace

// The pause panel's questions: the stage-reset wording follows the play mode,
// "no" leaves the panel open, and repeated "yes" taps start one scene change.
class PauseQuestionsTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    rt::Localization::Current().InitializeNow();
    std::string error;
    ASSERT_NE(rt::SceneLoader::InstantiatePrefab("LocalizationManager", nullptr, &error), nullptr) << error;
    gm->locale_askStageResetNormal = rt::LocalizedString("LocaleTable", "locale_askStageResetNormal");
    gm->locale_askStageResetSpeedRun = rt::LocalizedString("LocaleTable", "locale_askStageResetSpeedRun");
    auto* go = rt::World::Get().CreateObject("PausePanel", hubObj);
    go->SetActive(false);
    pause = go->AddComponent<PausePanel>();
    pause->locale_AskGoToTitle = rt::LocalizedString("LocaleTable", "pause_askGoToTitle");
    ui->pausePanel = pause;
    // Both expected reset questions contain this stage name.
    MakeStage("Tutorial");
    Frames(2);
  }
  PausePanel* pause = nullptr;
};

TEST_F(PauseQuestionsTest, TheResetQuestionNamesTheStageInTheWordingOfThePlayMode) {
  struct Case {
    GameManager::PlayMode mode;
    const char* words;
  };
  for (Case c : {Case{GameManager::PlayMode::Normal, "Start Tutorial over from the beginning?"},
                 Case{GameManager::PlayMode::SpeedRun, "Restart the speed run of Tutorial?"}}) {
    gm->playMode = c.mode;
    ui->PausePanelOn();
    pause->ClickRefreshButton();
    ASSERT_TRUE(box->isOn);
    // rfind from position 0 compared with 0 is a starts-with test, so the question may go on after
    // these words.
    EXPECT_EQ(box->questionText->GetText().rfind(c.words, 0), 0u) << box->questionText->GetText();
    box->ClickNo();
    EXPECT_FALSE(box->isOn);
    EXPECT_TRUE(ui->isPausePanelOn) << "no leaves the pause panel open";
    // Closes the panel so that the next play mode starts from a closed one.
    ui->PausePanelOff(false);
  }
}

TEST_F(PauseQuestionsTest, RepeatedYesStartsOneSceneChange) {
  ui->PausePanelOn();
  pause->ClickBackButton();
  EXPECT_EQ(box->questionText->GetText(), "Go back to the title?");
  box->ClickYes();
  ASSERT_TRUE(ui->allLockReason.strings.count("BackToTitle")) << "the first yes starts the way back";
  // The lock reason is the trace a scene change leaves. It is taken away by hand so that a second
  // start would be seen putting it back.
  ui->allLockReason.RemoveLockReason("BackToTitle");
  box->ClickYes();
  EXPECT_FALSE(ui->allLockReason.strings.count("BackToTitle")) << "a second yes starts nothing";
  // The rule spans both questions: once the way back to the title has begun, a yes after the
  // refresh button must not begin a stage load.
  pause->ClickRefreshButton();
  box->ClickYes();
  EXPECT_FALSE(ui->allLockReason.strings.count("LoadStage")) << "nor does the other question's yes";
}
