// The downtown street's control: the clock's fields and the night they make
// (both ways), the clock's speed-run draw inside each field, the LED board's
// preset index followed by answer and dots on every load, the suit bought with
// the stage's money, and the club door by day and night.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../stage/StagePlayTestWorld.h"
#include "core/CostumeInformation.h"
#include "core/GoodsInformation.h"
#include "engine/core/random.h"
#include "engine/render/lighting.h"
#include "engine/render/tilemap.h"
#include "engine/ui/canvas.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/npc/HumanNpc.h"
#include "stage/touch/ButtonObject.h"
#include "core/CameraController.h"
#include "stages/street/BlankMaker.h"
#include "stages/street/DowntownBuyButton.h"
#include "stages/street/DowntownClubDoor.h"
#include "stages/street/DowntownPopEventClock.h"
#include "stages/street/PopEventDowntownManhole.h"
#include "stages/street/PopEventTrafficLight.h"
#include "stages/street/StageDowntown.h"
#include "stages/street/StageStoreUI.h"
#include "ui/SelectPanel.h"
#include "ui/StageClearPanel.h"

namespace {

using DT = DowntownPopEventClockButton::DisplayType;

// Fixture that builds the street by hand: SetUp creates and wires the objects but loads nothing. A
// test that needs the stage loaded calls Start itself, so it can first set the play mode or add
// further parts. The helpers then drive the objects through the calls the game uses, such as
// ClickThis, and the tests read back savers, sprites and active flags.
class DowntownControlTest : public StagePlayTestWorld {
 protected:
  // Order matters here: the panels, the hero's skin and the stage must exist before the clock,
  // door and suits that are wired to them.
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->nowStageId = "Downtown";
    ui->gameObject()->AddComponent<rt::Canvas>();
    std::string error;
    box = rt::SceneLoader::InstantiatePrefab("SelectPanel", ui->gameObject(), &error)->GetComponent<SelectPanel>();
    // A fatal failure in SetUp makes gtest skip the test body, so a missing prefab is reported
    // with its loader error instead of as a null pointer later on.
    ASSERT_NE(box, nullptr) << error;
    ui->selectPanel = box;
    clear = MakeObj("ClearPanel", ui->gameObject(), false)->AddComponent<StageClearPanel>();
    ui->stageClearPanel = clear;

    // The worn dress is read from this controller on the hero, so without it the purchase and
    // guard tests would have nothing to compare.
    skin = anim->gameObject()->AddComponent<CharacterSkinController>();
    hero->characterSkinController = skin;

    stageObj = MakeObj("Downtown");
    stage = stageObj->AddComponent<StageDowntown>();
    money = MakeObj("Money", stageObj)->AddComponent<StageStoreUI>();
    stage->stageStoreUI = money;
    // Guards and lamp are created inactive, so finding them active later proves that the night
    // switched them on.
    stage->leftGuard = Npc("LeftGuard");
    stage->rightGuard = Npc("RightGuard");
    stage->lightObjs.emplace_back(MakeObj("Lamp", stageObj, false));
    // The two tints differ in blue, 0.2 against 0.5, which lets the night test tell them apart by
    // that one channel.
    stage->nightBlackUp = rt::Color{0.1f, 0.1f, 0.2f, 1};
    stage->morningBlackUp = rt::Color{0.5f, 0.5f, 0.5f, 1};

    // The clock: PM 04:20 at the start, PM 10:30 the answer.
    rt::GameObject* clockObj = MakeObj("Clock", stageObj);
    clock = clockObj->AddComponent<DowntownPopEventClock>();
    clock->saveId = "DowntownClock";
    clock->passwordLength = 3;
    // Twelve is the size of the largest field, the hour. AM/PM has 2 values and the minute 6, so a
    // draw must narrow this limit for each field.
    clock->passwordKindsLength = 12;
    // Passwords hold digits, not displayed values: an hour digit d reads d + 1 and a minute digit
    // reads d * 10. So {1, 3, 2} is PM 04:20, and {1, 9, 3} below is PM 10:30.
    clock->defaultPassword = {1, 3, 2};
    clock->staticPassword = {1, 9, 3};
    clock->isResetRandom = true;
    clock->isResetRandomAllCustom = true;
    clock->isElementStatic = true;
    // A value of 1 pins the first field to PM when the answer is drawn, while -1 leaves hour and
    // minute free.
    clock->staticElements = {1, -1, -1};
    clock->stageDowntown = stage;
    // The order of this list is the index used throughout: 0 is AM/PM, 1 the hour, 2 the minute.
    // It must match the digit order in the passwords above.
    for (DT t : {DT::AmPm, DT::Hour, DT::Minute}) {
      auto* f = MakeObj("Field", clockObj)->AddComponent<DowntownPopEventClockButton>();
      f->displayType = t;
      f->myText = f->gameObject()->AddComponent<rt::Text>();
      f->aMpPmRen = f->gameObject()->AddComponent<rt::SpriteRenderer>();
      clock->downtownPopEventClockButtons.emplace_back(f);
    }
    // The cover gates the clock: while its isOpenSaver is false, taps on the fields change
    // nothing.
    cover = MakeObj("Cover", clockObj)->AddComponent<CabinetDoor>();
    cover->isOpenSaver.SaveName = "DowntownClockCover.isOpen";
    clock->caseDoor = cover;
    stage->downtownPopEventClock = clock;

    door = MakeObj("ClubDoor", stageObj)->AddComponent<DowntownClubDoor>();
    door->stageDowntown = stage;
    door->doorPopEvent = MakeObj("ClubDoorPop", ui->gameObject(), false)->AddComponent<PopEvent>();
    door->closePanelObj = MakeObj("ClosedSign", door->gameObject());
    door->doorRen = door->gameObject()->AddComponent<rt::SpriteRenderer>();
    // Two separate sprite objects, because the tests tell an open door from a closed one by
    // comparing pointers.
    door->openDoorSprite = std::make_shared<rt::Sprite>();
    door->closeDoorSprite = std::make_shared<rt::Sprite>();
    stage->downtownClubDoor = door;

    black = Suit("suit_black");
    navy = Suit("suit_navy");
    plain = Goods("dress_plain");
    // The hero starts in a dress this shop does not sell, which the guards do not accept.
    skin->dressCustomPartChangerCollection.targetGoodsInfo = plain;
  }

  HumanNpc* Npc(const std::string& name) { return MakeObj(name, stageObj, false)->AddComponent<HumanNpc>(); }
  // Builds a dress whose saver names contain its id, so that the owned and new flags of one dress
  // stay apart from those of another.
  GoodsInformation* Goods(const std::string& id) {
    auto* g = MakeObj(id)->AddComponent<GoodsInformation>();
    g->myGoodsId = id;
    g->myGoodsType = GoodsInformation::GoodsType::dress;
    g->isRandomBoxGoods = false;
    g->isHaveSaver.SaveName = "isGoodsHave." + id;
    g->isNewGoodsSaver.SaveName = "isNewGoods." + id;
    g->myCostumeInformation = g->gameObject()->AddComponent<CostumeInformation>();
    return g;
  }
  // Builds a shop entry for a new dress and registers it with the stage, so the stage must exist
  // first. The sold-out flag is saved apart from the dress's own owned flag: a reset clears the
  // first and keeps the second.
  DowntownBuyButton* Suit(const std::string& id) {
    auto* b = MakeObj("Buy_" + id, stageObj)->AddComponent<DowntownBuyButton>();
    b->stageDowntown = stage;
    b->myGoodsInformation = Goods(id);
    b->soldOutObj = MakeObj("SoldOut", b->gameObject(), false);
    b->buyButtonObj = MakeObj("Button", b->gameObject());
    b->fieldObjs.emplace_back(MakeObj("Mannequin", stageObj));
    b->isSoldOutSaver.SaveName = "Downtown." + id + ".isSoldOut";
    stage->downtownBuyButtons.emplace_back(b);
    return b;
  }

  // One stage load: fresh (reset) or a restart reading the save.
  void Start(bool reset) {
    gm->isReset = reset;
    money->DoInit();
    stage->DoInit();
    cover->DoInit();
    clock->DoInit();
    door->DoInit();
    for (auto& b : stage->downtownBuyButtons) b->DoInit();
    gm->isReset = false;
  }
  void SetMoney(int won) {
    money->haveWonValue.SetValue(won);
  }
  // Steps a field through its real click handler, so the cover's gate and the wrap at the end of
  // the range both apply.
  void Tap(int field, int times = 1) {
    for (int i = 0; i < times; ++i) clock->downtownPopEventClockButtons[static_cast<size_t>(field)]->ClickThis();
  }
  std::string Shown(int field) { return clock->downtownPopEventClockButtons[static_cast<size_t>(field)]->myText->text; }
  bool GuardsShown() { return stage->leftGuard->gameObject()->ActiveSelf() && stage->rightGuard->gameObject()->ActiveSelf(); }
  // Puts a dress on the hero directly, with no purchase or ownership involved, so worn and bought
  // can be varied independently.
  void Wear(GoodsInformation* g) { skin->dressCustomPartChangerCollection.targetGoodsInfo = g; }
  // Goes through the confirmation box as a player would. When the click does not open the box
  // there is nothing to confirm, so the helper is also usable for a refused purchase. Tests that
  // call DoBuy directly skip this step.
  void Buy(DowntownBuyButton* b) {
    b->ClickThis();
    if (box->isOn) box->ClickYes();
  }
  // Works from the starting time only: hour digit 3 + 6 = 9 reads 10, and minute digit 2 + 1 = 3
  // reads 30, with PM already set. The cover has to be opened first or the taps would be ignored.
  void MakeNight() {
    cover->isOpenSaver.SetValue(true);
    Tap(1, 6);
    Tap(2, 1);
  }

  rt::GameObject* stageObj = nullptr;
  StageDowntown* stage = nullptr;
  StageStoreUI* money = nullptr;
  DowntownPopEventClock* clock = nullptr;
  CabinetDoor* cover = nullptr;
  DowntownClubDoor* door = nullptr;
  DowntownBuyButton* black = nullptr;
  DowntownBuyButton* navy = nullptr;
  GoodsInformation* plain = nullptr;
  CharacterSkinController* skin = nullptr;
  SelectPanel* box = nullptr;
  StageClearPanel* clear = nullptr;
};

// Needs no fixture because the text and length functions are static. Hours count from 1 and
// minutes go in tens, both padded to two characters. AM/PM has empty text, since that field shows
// a sprite instead.
TEST(DowntownClockDisplayTest, FieldsShowTheirOwnRangeAndWrap) {
  struct Case {
    DT type;
    int digit;
    const char* text;
  } cases[] = {{DT::Hour, 0, "01"},  {DT::Hour, 8, "09"},   {DT::Hour, 9, "10"},  {DT::Hour, 11, "12"},
               {DT::Minute, 0, "00"}, {DT::Minute, 1, "10"}, {DT::Minute, 5, "50"}, {DT::AmPm, 1, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(DowntownPopEventClockButton::DisplayText(c.type, c.digit), c.text) << static_cast<int>(c.type) << " " << c.digit;
  // A field of length n holds digits 0 to n - 1, so these lengths are also where a tap wraps back
  // to 0.
  EXPECT_EQ(DowntownPopEventClockButton::Length(DT::AmPm), 2);
  EXPECT_EQ(DowntownPopEventClockButton::Length(DT::Hour), 12);
  EXPECT_EQ(DowntownPopEventClockButton::Length(DT::Minute), 6);
}

TEST_F(DowntownControlTest, ClockFieldsAreInertUntilTheCoverOpensThenStepAndWrap) {
  Start(true);
  EXPECT_EQ(Shown(1), "04");
  EXPECT_EQ(Shown(2), "20");
  Tap(1, 3);
  EXPECT_EQ(Shown(1), "04") << "the cover is shut";
  cover->isOpenSaver.SetValue(true);
  // Digit 3 + 8 = 11, the last hour, which reads 12. The next tap goes past the end to digit 0,
  // which reads 01.
  Tap(1, 8);
  EXPECT_EQ(Shown(1), "12");
  Tap(1);
  EXPECT_EQ(Shown(1), "01") << "one more step after 12 wraps";
  // Digit 2 + 4 = 6 equals the minute field's length, so it wraps to 0 and reads 00.
  Tap(2, 4);
  EXPECT_EQ(Shown(2), "00");
  Tap(0);
  EXPECT_EQ(clock->downtownPopEventClockButtons[0]->aMpPmRen->sprite, clock->amSprite);
}

TEST_F(DowntownControlTest, TheRightTimeIsNightAndAnyStepOffIsDayAgain) {
  Start(true);
  // Added after the load, so its tint can only come from the change of night while playing, not
  // from the initial setup.
  rt::Tilemap* border = MakeObj("Border", stageObj)->AddComponent<rt::Tilemap>();
  stage->borderTilemap = border;
  // The saved open flag and the door's look are separate. With the flag set up front, the test can
  // show that day changes the sprite and the sign but leaves the flag true.
  door->isDoorOpenSaver.SetValue(true);  // opened on an earlier night
  cover->isOpenSaver.SetValue(true);
  Tap(1, 6);
  EXPECT_FALSE(stage->GetIsNight()) << "PM 10:20 is still day";
  Tap(2, 1);
  ASSERT_TRUE(stage->GetIsNight());
  EXPECT_TRUE(GuardsShown());
  EXPECT_TRUE(stage->lightObjs[0]->ActiveSelf());
  EXPECT_EQ(border->color.b, stage->nightBlackUp.b);
  EXPECT_EQ(door->doorRen->sprite, door->openDoorSprite);
  EXPECT_FALSE(door->closePanelObj->ActiveSelf());

  Tap(0);  // AM 10:30
  EXPECT_FALSE(stage->GetIsNight());
  EXPECT_FALSE(clock->solveSaver.GetValue()) << "the solved flag is written both ways";
  EXPECT_FALSE(GuardsShown());
  EXPECT_FALSE(stage->lightObjs[0]->ActiveSelf());
  EXPECT_EQ(border->color.b, stage->morningBlackUp.b);
  EXPECT_EQ(door->doorRen->sprite, door->closeDoorSprite) << "shown closed by day though opened";
  EXPECT_TRUE(door->closePanelObj->ActiveSelf());
  EXPECT_TRUE(door->isDoorOpenSaver.GetValue());

  // AM/PM has two values, so a second tap returns to PM and makes the time right again before the
  // restart.
  Tap(0);
  EXPECT_TRUE(stage->GetIsNight());
  Start(false);
  EXPECT_TRUE(stage->GetIsNight()) << "a restart keeps the night";
  EXPECT_TRUE(GuardsShown());
}

// A draw equal to the starting digits would leave the clock solved before the first tap, so {1, 3,
// 2} must not come up for the seeds tried. Fixed seeds make a failure repeatable.
TEST_F(DowntownControlTest, SpeedRunClockDrawsEachFieldInItsRangeNeverTheStart) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    rt::Random rnd(seed);
    // The draw source is a static pointer to this loop's local generator, so it is set again in
    // each pass and cleared after the loop, once the last generator is gone.
    InputArrayPassword::SetDrawRandom(&rnd);
    Start(true);
    std::vector<int> a;
    for (auto& s : clock->answerSavers) a.push_back(s.GetValue());
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], 1) << "PM stays, seed " << seed;
    EXPECT_GE(a[1], 0);
    EXPECT_LT(a[1], 12) << "seed " << seed;
    EXPECT_GE(a[2], 0);
    EXPECT_LT(a[2], 6) << "seed " << seed;
    EXPECT_NE(a, (std::vector<int>{1, 3, 2})) << "seed " << seed;
  }
  InputArrayPassword::SetDrawRandom(nullptr);
  // The drawn time can be set: step each field to it.
  cover->isOpenSaver.SetValue(true);
  int hour = clock->answerSavers[1].GetValue(), minute = clock->answerSavers[2].GetValue();
  // Adding the length before the modulo keeps the tap count from going negative. For hour digit 1
  // it is (1 - 3 + 12) % 12 = 10 taps, and 3 + 10 = 13 wraps to 1. The minute works the same way
  // with 6.
  Tap(1, (hour - 3 + 12) % 12);
  Tap(2, (minute - 2 + 6) % 6);
  EXPECT_TRUE(stage->GetIsNight());
}

// Adds a 4 by 4 LED board, its hint dots and the traffic light scene to the street. LoadLed loads
// the board alone, so these tests do not depend on the clock or the shop.
class DowntownLedTest : public DowntownControlTest {
 protected:
  void SetUp() override {
    DowntownControlTest::SetUp();
    rt::GameObject* go = MakeObj("Led", stageObj);
    led = go->AddComponent<PopEventTrafficLight>();
    led->saveId = "DowntownLed";
    led->passwordLength = 16;
    led->passwordKindsLength = 2;
    led->isResetRandom = true;
    led->isResetRandomAllCustom = true;
    // The same figure as the first preset below, so in normal play the fixed answer and preset
    // index 0 agree.
    led->staticPassword = {0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0};
    led->targetAnswerIndex.SaveName = "trafficTargetAnswerIndex";
    led->cColor = rt::Color{0, 1, 0, 1};
    led->dColor = rt::Color{1, 0, 0, 1};
    const std::vector<std::vector<int>> presets = {
        {0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0},
        {1, 0, 1, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0}, {1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1}};
    for (const auto& p : presets) {
      PopEventTrafficLight::TrafficLightAnswer a;
      // Row r and column c of a figure sit at index r * 4 + c of the flat list; row 2, dot 1 is
      // index 9.
      for (int r = 0; r < 4; ++r) {
        auto& l = a.TrafficLightAnswerLines[static_cast<size_t>(r)];
        l.dot0 = p[r * 4] != 0;
        l.dot1 = p[r * 4 + 1] != 0;
        l.dot2 = p[r * 4 + 2] != 0;
        l.dot3 = p[r * 4 + 3] != 0;
      }
      led->trafficLightAnswers.push_back(a);
    }
    // Fills each preset's answerArray from its rows. The flattening test reads those arrays
    // without loading the board, so this has to happen in SetUp.
    led->SetAnswers();
    for (int i = 0; i < 16; ++i) {
      rt::GameObject* b = MakeObj("Led" + std::to_string(i), go);
      auto* button = b->AddComponent<PopEventTrafficLightLedButton>();
      button->buttonObject = b->AddComponent<ButtonObject>();
      button->buttonObject->myRen = b->AddComponent<rt::SpriteRenderer>();
      led->popEventTrafficLightLedButtons.emplace_back(button);
      led->hintFieldRens.emplace_back(MakeObj("Dot" + std::to_string(i), go)->AddComponent<rt::SpriteRenderer>());
    }
    led->greenUp = std::make_shared<rt::Sprite>();
    led->redUp = std::make_shared<rt::Sprite>();
    led->stageDowntown = stage;
    // These are covers laid over the lamps, not the lamps themselves: alpha 0 lets a colour show
    // and alpha 1 hides it.
    stage->shadowRedRen = MakeObj("RedCover", stageObj)->AddComponent<rt::SpriteRenderer>();
    stage->shadowGreenRen = MakeObj("GreenCover", stageObj)->AddComponent<rt::SpriteRenderer>();
    stage->crossRoadNpc = MakeObj("Girl", stageObj)->AddComponent<HumanNpc>();
    sideDoor = MakeObj("SideDoor", stageObj)->AddComponent<EventActionLockDoor>();
    sideDoor->isOpenSaver.SaveName = "DowntownSideDoor.isOpen";
    stage->eventActionLockDoor = sideDoor;
  }
  // An ASSERT that leaves a test early would skip its own clearing of the static draw source,
  // which would then point to a destroyed generator and reach the next test. Clearing it here
  // covers that case.
  void TearDown() override {
    InputArrayPassword::SetDrawRandom(nullptr);
    DowntownControlTest::TearDown();
  }
  // Reloads just the board, afresh or from its save, and drops the reset flag so that it does not
  // affect what follows.
  void LoadLed(bool reset) {
    gm->isReset = reset;
    led->DoInit();
    gm->isReset = false;
  }
  std::vector<int> Answer() {
    std::vector<int> a;
    for (auto& s : led->answerSavers) a.push_back(s.GetValue());
    return a;
  }
  PopEventTrafficLight* led = nullptr;
  EventActionLockDoor* sideDoor = nullptr;
};

TEST_F(DowntownLedTest, PresetFiguresFlattenRowByRow) {
  EXPECT_EQ(led->trafficLightAnswers[3].answerArray,
            (std::vector<int>{1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1}));
}

// The index is what gets saved, and the answer and dots must be rebuilt from it. The test
// therefore checks them against the preset at the index, both after fresh draws and after a plain
// reload.
TEST_F(DowntownLedTest, SpeedRunAnswerAndDotsFollowTheSavedIndexOnEveryLoad) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  std::vector<int> seen(4, 0);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    rt::Random rnd(seed);
    InputArrayPassword::SetDrawRandom(&rnd);
    LoadLed(true);
    int k = led->targetAnswerIndex.GetValue();
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 4);
    // Counts how often each index comes up. Over the 40 seeds all four must appear, which would
    // catch a draw that leaves out the first or last preset.
    seen[static_cast<size_t>(k)]++;
    EXPECT_EQ(Answer(), led->trafficLightAnswers[static_cast<size_t>(k)].answerArray) << "seed " << seed;
  }
  for (int n : seen) EXPECT_GT(n, 0) << "every preset can be drawn";
  InputArrayPassword::SetDrawRandom(nullptr);

  // Overwrites the index left by the last seed, so the reload has to take the answer from the
  // index and not from that earlier draw.
  led->targetAnswerIndex.SetValue(2);
  LoadLed(false);  // a restart: no new draw, the saved index holds
  const auto& want = led->trafficLightAnswers[2].answerArray;
  EXPECT_EQ(led->targetAnswerIndex.GetValue(), 2);
  EXPECT_EQ(Answer(), want);
  for (size_t i = 0; i < 16; ++i) {
    rt::Color c = led->hintFieldRens[i]->color;
    // The green channel is enough to tell the colours apart: cColor has green 1 and dColor has
    // green 0.
    EXPECT_EQ(c.g, want[i] == 1 ? 1.f : 0.f) << "dot " << i << " is green where the LED must be green";
  }
}

// Follows the cutscene by time from the solving tap: at 1.4 s the camera is on the light, at 3.0 s
// it is back, and by 11 s the girl has reached the door and input is free again.
TEST_F(DowntownLedTest, TheLightChangeHoldsInputZoomsOnTheLightAndComesBack) {
  rt::GameObject* rigObj = MakeObj("Rig");
  auto* cam = rigObj->AddComponent<CameraController>();
  gm->cameraController = cam;
  rigObj->transform.SetPosition({0, 0, -10});
  stage->zoomTrf = MakeObj("LightTop", stageObj);
  stage->zoomTrf->transform.SetPosition({18, -9, 0});
  stage->crossRoadNpc->gameObject()->transform.SetPosition({0, -18, 0});
  LoadLed(true);
  // The LEDs start at 0, so one tap on each position that must be 1 gives the figure. That is
  // seven taps, and the last one, on index 14, solves it.
  for (size_t i = 0; i < 16; ++i)
    if (led->staticPassword[i] == 1) led->popEventTrafficLightLedButtons[i]->ClickThis();
  ASSERT_TRUE(led->IsSolved());
  EXPECT_TRUE(led->solveSaver.GetValue()) << "saved at the solving tap";
  Seconds(1.4);
  // Looks for the reason by its name, so a lock held by something else could not satisfy the
  // check.
  EXPECT_TRUE(ui->allLockReason.strings.count("trafficSignChangeLockReason"));
  EXPECT_NEAR(rigObj->transform.Position().x, 18.f, 0.5) << "the camera looks at the light";
  EXPECT_NEAR(cam->targetZoomValue, 2.f, 0.01);
  EXPECT_FALSE(sideDoor->isOpenSaver.GetValue()) << "the door opens only when the girl reaches it";
  Seconds(1.6);
  EXPECT_NEAR(rigObj->transform.Position().x, 0.f, 0.5) << "and back where it was";
  EXPECT_NEAR(cam->targetZoomValue, 1.f, 0.01);
  Seconds(8);
  EXPECT_TRUE(sideDoor->isOpenSaver.GetValue());
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_FALSE(stage->isTrafficChanging);
}

TEST_F(DowntownLedTest, NormalPlayKeepsTheFixedFigureAndTheSolvingTapTurnsTheLightGreen) {
  // Leaves a stale index behind so that the return to 0 is visible after the fresh load.
  led->targetAnswerIndex.SetValue(3);
  LoadLed(true);
  EXPECT_EQ(led->targetAnswerIndex.GetValue(), 0) << "a fresh start resets the index";
  EXPECT_EQ(Answer(), led->staticPassword);
  EXPECT_EQ(stage->shadowRedRen->color.a, 0.f) << "red shows at the start";
  EXPECT_EQ(stage->shadowGreenRen->color.a, 1.f);
  for (size_t i = 0; i < 16; ++i)
    if (led->staticPassword[i] == 1) led->popEventTrafficLightLedButtons[i]->ClickThis();
  EXPECT_TRUE(led->IsSolved());
  EXPECT_EQ(led->popEventTrafficLightLedButtons[1]->buttonObject->myRen->sprite, led->greenUp);
  Seconds(12);
  EXPECT_TRUE(sideDoor->isOpenSaver.GetValue());
  EXPECT_FALSE(stage->crossRoadNpc->gameObject()->ActiveSelf());
  EXPECT_FALSE(ui->allLockReason.IsLock()) << "the light change gives input back";
  // LED 0 must be 0 in the answer, so if the tap still worked it would turn to 1 and the next
  // check would notice.
  led->popEventTrafficLightLedButtons[0]->ClickThis();
  EXPECT_EQ(led->passwordSavers[0].GetValue(), 0) << "LEDs are inert once solved";

  // No time passes between this reload and the checks, so the green light and the missing girl
  // come from the saved solved flag and not from a replayed cutscene.
  LoadLed(false);
  EXPECT_EQ(stage->shadowRedRen->color.a, 1.f) << "a restart shows the green light at once";
  EXPECT_FALSE(stage->crossRoadNpc->gameObject()->ActiveSelf());
}

// Pins the price at 10000 from both sides: 9990 buys nothing and is left untouched, 10000 leaves
// 0, and 12000 leaves 2000.
TEST_F(DowntownControlTest, SuitPurchaseByMoney) {
  struct Case {
    int money;
    bool sold;
    int left;
  } cases[] = {{0, false, 0}, {9990, false, 9990}, {10000, true, 0}, {12000, true, 2000}};
  for (const Case& c : cases) {
    Start(true);
    SetMoney(c.money);
    Buy(black);
    Seconds(0.5);
    EXPECT_EQ(black->IsSoldOut(), c.sold) << c.money;
    EXPECT_EQ(money->GetValue(), c.left) << c.money;
    EXPECT_EQ(black->myGoodsInformation->CheckHaveThis(), c.sold) << c.money;
    EXPECT_EQ(black->soldOutObj->ActiveSelf(), c.sold);
    EXPECT_EQ(black->fieldObjs[0]->ActiveSelf(), !c.sold) << "a bought suit leaves the window";
    // Ownership survives a reset, so it is removed by hand; otherwise a refused purchase in a
    // later row would still find the suit owned.
    black->myGoodsInformation->isHaveSaver.SetValue(false);
    ui->dialogueTextPanel->isDialogueOn = false;
  }
}

TEST_F(DowntownControlTest, ASecondYesSellsNothingAndOwnershipOutlivesTheReset) {
  Start(true);
  // Enough for two suits. With 10000 the second DoBuy could fail merely for lack of money, and the
  // test would not show that the sold-out state stops it.
  SetMoney(20000);
  black->ClickThis();
  ASSERT_TRUE(box->isOn);
  black->DoBuy();
  black->DoBuy();
  Seconds(0.5);
  EXPECT_EQ(money->GetValue(), 10000);
  Start(false);
  EXPECT_TRUE(black->IsSoldOut()) << "a restart finds it sold out";
  EXPECT_EQ(money->GetValue(), 10000);
  Start(true);
  EXPECT_FALSE(black->IsSoldOut()) << "a reset offers it again";
  EXPECT_TRUE(black->myGoodsInformation->CheckHaveThis()) << "owned for good";
}

// The same purchase is made in both modes. The first row leaves navy owned, but the reset in Start
// puts it on sale again for the second.
TEST_F(DowntownControlTest, SpeedRunWearsTheSuitAtOnceNormalPlayDoesNot) {
  struct Case {
    GameManager::PlayMode mode;
    bool worn;
  } cases[] = {{GameManager::PlayMode::Normal, false}, {GameManager::PlayMode::SpeedRun, true}};
  for (const Case& c : cases) {
    gm->playMode = c.mode;
    Start(true);
    // Dressed after the load because loading can itself change the dress, as a speed-run restart
    // after a purchase does.
    Wear(plain);
    SetMoney(10000);
    Buy(navy);
    EXPECT_EQ(StageDowntown::WornDress() == navy->myGoodsInformation.Get(), c.worn) << static_cast<int>(c.mode);
    ui->dialogueTextPanel->isDialogueOn = false;
  }
}

// The worn dress is not restored by the purchase record in normal play, but in a speed run it must
// be. Both modes are loaded from the same save, with the plain dress put on before each load.
TEST_F(DowntownControlTest, SpeedRunRestartAfterThePurchaseWearsTheSuitAgain) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  Start(true);
  SetMoney(10000);
  black->DoBuy();
  Wear(plain);  // a restart draws the hero in the saved equipment
  Start(false);
  EXPECT_EQ(StageDowntown::WornDress(), black->myGoodsInformation.Get());
  EXPECT_TRUE(stage->CheckCanPass()) << "no dress room in a speed run: the door must stay passable";
  gm->playMode = GameManager::PlayMode::Normal;
  Wear(plain);
  Start(false);
  EXPECT_EQ(StageDowntown::WornDress(), plain) << "normal play wears what the dress room saved";
}

// Two conditions must hold together: a suit was bought since the last reset, and one of the shop's
// suits is worn. They need not be the same suit, as the last row shows. Ownership from an earlier
// play does not count as a purchase.
TEST_F(DowntownControlTest, GuardsPassABoughtSuitWornInThisPlayOnly) {
  struct Case {
    const char* what;
    DowntownBuyButton* bought;
    GoodsInformation* worn;
    bool ownedBefore;
    bool pass;
  } cases[] = {
      {"nothing bought, plain dress", nullptr, plain, false, false},
      {"owned from an earlier play, not bought now", nullptr, black->myGoodsInformation.Get(), true, false},
      {"bought black, still in the plain dress", black, plain, false, false},
      {"bought black, wearing black", black, black->myGoodsInformation.Get(), false, true},
      {"bought black, wearing navy", black, navy->myGoodsInformation.Get(), true, true},
  };
  for (const Case& c : cases) {
    Start(true);
    if (c.ownedBefore) c.worn->isHaveSaver.SetValue(true);
    SetMoney(10000);
    if (c.bought) c.bought->DoBuy();
    // Dressed after the purchase, so the row's dress is what the guards see whatever the purchase
    // did.
    Wear(c.worn);
    EXPECT_EQ(stage->CheckCanPass(), c.pass) << c.what;
    ui->dialogueTextPanel->isDialogueOn = false;
  }
}

TEST_F(DowntownControlTest, ClubDoorByDayAndNight) {
  // Gives the refusal one line to speak, which is what holds the hero and keeps the guards turned
  // until it is dismissed.
  door->dressCodeNeedDialogue.dialougePieces.emplace_back(rt::LocalizedString("LocaleTable", "gotItem"));
  Start(true);
  door->StartEventAction();
  EXPECT_TRUE(door->doorPopEvent->isOn) << "by day its sign's close-up";
  door->doorPopEvent->PopOffNoSound();
  Seconds(0.5);

  MakeNight();
  ASSERT_TRUE(stage->GetIsNight());
  door->StartEventAction();
  EXPECT_FALSE(door->isDoorOpenSaver.GetValue()) << "no suit: refused";
  // The guards turn inwards to face each other across the door while the refusal is spoken.
  EXPECT_EQ(stage->leftGuard->nowDir, Dir4::Right);
  EXPECT_EQ(stage->rightGuard->nowDir, Dir4::Left);
  EXPECT_TRUE(HeroLocked(ui->dialogueTextPanel->dialougeMoveLockStr)) << "the hero waits for the dress-code line";
  // Advances past the single line, which ends the dialogue and lets the guards turn back.
  ui->dialogueTextPanel->PlayNext2();
  Seconds(0.5);
  EXPECT_EQ(stage->leftGuard->nowDir, Dir4::Down) << "the guards face down when it ends";
  EXPECT_EQ(stage->rightGuard->nowDir, Dir4::Down);

  SetMoney(10000);
  // Buying is not enough in normal play, so the suit is also put on; the guards check for both.
  black->DoBuy();
  Wear(black->myGoodsInformation.Get());
  ui->dialogueTextPanel->isDialogueOn = false;
  door->StartEventAction();
  EXPECT_TRUE(door->isDoorOpenSaver.GetValue());
  EXPECT_EQ(door->doorRen->sprite, door->openDoorSprite);
  EXPECT_FALSE(ui->pauseButtonLockReason.IsLock()) << "the first tap only opens";
  door->StartEventAction();
  EXPECT_TRUE(ui->pauseButtonLockReason.IsLock()) << "the next one ends the stage";
}

TEST_F(DowntownControlTest, ManholeLanternsShowTheAnswerAndTheRightCodeSlidesTheCover) {
  rt::GameObject* go = MakeObj("Manhole", stageObj);
  auto* m = go->AddComponent<PopEventDowntownManhole>();
  m->saveId = "DowntownManhole";
  m->passwordLength = 4;
  m->passwordKindsLength = 4;
  // Each digit is an index into the four colours, so lantern 0 with digit 2 lights green and
  // lantern 1 with digit 0 lights red.
  m->staticPassword = {2, 0, 3, 1};
  const rt::Color colours[] = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (const rt::Color& c : colours) {
    PopEventDowntownManhole::PasswordInformation row;
    row.lightColor = c;
    row.upSprite = std::make_shared<rt::Sprite>();
    m->passwordInformations.push_back(row);
  }
  for (int i = 0; i < 4; ++i) {
    PopEventDowntownManhole::DowntownLight l;
    l.lightSprite = MakeObj("Lantern", go)->AddComponent<rt::Light2D>();
    m->downtownLights.push_back(l);
    rt::GameObject* b = MakeObj("Button", go);
    auto* button = b->AddComponent<PopEventDowntownManholeButton>();
    button->buttonObject = b->AddComponent<ButtonObject>();
    button->buttonObject->myRen = b->AddComponent<rt::SpriteRenderer>();
    m->popEventDowntownManholeButtons.emplace_back(button);
  }
  m->maholeCoverTrf = MakeObj("Cover", go);
  m->fieldCoverTrf = MakeObj("FieldCover", go);
  m->contentsObj = MakeObj("Contents", go, false);
  gm->isReset = true;
  m->DoInit();
  gm->isReset = false;
  // Compares the green channel only, which should be 1, 0, 0, 1 across the four lanterns.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(m->downtownLights[static_cast<size_t>(i)].lightSprite->GetColor().g, colours[m->staticPassword[static_cast<size_t>(i)]].g)
        << "lantern " << i;
  // Buttons start at 0, so the number of taps equals the answer digit. Button 1 needs none, and
  // the single tap on button 3 completes the code.
  const int taps[] = {2, 0, 3, 1};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < taps[i]; ++k) m->popEventDowntownManholeButtons[static_cast<size_t>(i)]->ClickThis();
  EXPECT_TRUE(m->IsSolved());
  EXPECT_TRUE(ui->allLockReason.IsLock()) << "the cover's slide holds input";
  Seconds(0.3);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_EQ(m->maholeCoverTrf->transform.LocalPosition().x, 77.f);
  EXPECT_EQ(m->fieldCoverTrf->transform.LocalPosition().x, 12.f);
  EXPECT_TRUE(m->contentsObj->ActiveSelf());
  // Button 0 stands at 2, so a tap that still worked would move it to 3.
  m->popEventDowntownManholeButtons[0]->ClickThis();
  EXPECT_EQ(m->passwordSavers[0].GetValue(), 2) << "inert once solved";

  // Puts the cover and contents back by hand, so that their open state afterwards must come from
  // the reload and not from the earlier slide.
  m->maholeCoverTrf->transform.SetLocalPosition({0, 0, 0});
  m->contentsObj->SetActive(false);
  m->DoInit();  // a restart shows it open at once
  EXPECT_EQ(m->maholeCoverTrf->transform.LocalPosition().x, 77.f);
  EXPECT_TRUE(m->contentsObj->ActiveSelf());
}

// The panel rests out of view at x 149 and slides in to 23, while the camera rig moves 54 to the
// right, from 180 to 234. Closing undoes both moves.
TEST_F(DowntownControlTest, ShopPanelSlidesInMovesTheCameraAndHoldsTheHero) {
  rt::GameObject* rigObj = MakeObj("Rig");
  auto* cam = rigObj->AddComponent<CameraController>();
  gm->cameraController = cam;
  rigObj->transform.SetPosition({180, 0, -10});
  stage->shopUIObj = MakeObj("ShopUI", ui->gameObject());
  auto* rect = stage->shopUIObj->AddComponent<rt::RectTransform>();
  Start(true);
  EXPECT_FALSE(stage->shopUIObj->ActiveSelf());
  EXPECT_EQ(rect->anchoredPosition.x, 149.f);

  stage->ShopUIOn();
  EXPECT_TRUE(stage->shopUIObj->ActiveSelf());
  EXPECT_TRUE(HeroLocked("shopUiLockStr"));
  Seconds(0.6);
  EXPECT_NEAR(rect->anchoredPosition.x, 23.f, 0.01);
  EXPECT_NEAR(cam->Rig()->transform.Position().x, 234.f, 0.01);

  stage->ShopUIOff();
  // A repeated close must not move the camera a second time: another 54 to the left would leave it
  // at 126 instead of 180.
  stage->ShopUIOff();  // a second close does nothing more
  Seconds(0.6);
  EXPECT_FALSE(stage->shopUIObj->ActiveSelf());
  EXPECT_NEAR(rect->anchoredPosition.x, 149.f, 0.01);
  EXPECT_NEAR(cam->Rig()->transform.Position().x, 180.f, 0.01) << "the camera comes back once";
  EXPECT_FALSE(HeroLocked("shopUiLockStr"));

  stage->ShopUIOn();
  Seconds(0.6);
  stage->ShopUIOff();
  // Stops partway through the slide out, so its end, which hides the panel, is still pending when
  // the panel is opened again.
  Seconds(0.1);
  stage->ShopUIOn();  // opened again during the slide out
  Seconds(0.6);
  EXPECT_TRUE(stage->shopUIObj->ActiveSelf()) << "the end of the old slide does not hide it";
  EXPECT_NEAR(rect->anchoredPosition.x, 23.f, 0.01);
}

TEST_F(DowntownControlTest, BlankMakerBlinksWhileActive) {
  // Created inactive so that blankObj is wired before the component starts running; activating it
  // below is what begins the blinking.
  rt::GameObject* go = MakeObj("Blinker", nullptr, false);
  auto* blink = go->AddComponent<BlankMaker>();
  blink->blankObj = MakeObj("Arrow", go, false);
  go->SetActive(true);
  Frame();
  EXPECT_TRUE(blink->blankObj->ActiveSelf()) << "first shown";
  // The two samples fall about 0.55 s and 1.05 s after the start and expect hidden, then shown,
  // which fits a change about every half second.
  Seconds(0.55);
  EXPECT_FALSE(blink->blankObj->ActiveSelf());
  Seconds(0.5);
  EXPECT_TRUE(blink->blankObj->ActiveSelf());
  go->SetActive(false);
  // Read after the deactivation, so the comparison does not depend on which half of the blink it
  // stopped in.
  bool before = blink->blankObj->ActiveSelf();
  Seconds(1.3);
  EXPECT_EQ(blink->blankObj->ActiveSelf(), before) << "stopped while inactive";
}

}  // namespace
