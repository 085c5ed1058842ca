// The tennis girl and the weight boy: items in either order with the serve on
// the second only, the plate side rule, the puzzled bubble at most once per
// 0.85 s, what a restart shows, the hint checks and the plate savers' names.
#include <gtest/gtest.h>

#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "core/LocaleUtils.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/hints/HintInformation.h"
#include "stages/school/EventActionTennisGirl.h"
#include "stages/school/EventActionWeightBoy.h"

namespace {

// Plays two item-taking characters by hand: a test builds the character, wires its items, lines
// and child objects, calls DoInit, then takes turns between Hold, StartEventAction and stepping
// time while it watches locks, savers and shown objects. With gm->isReset true, DoInit starts from
// nothing; a test turns it false before another DoInit to act out a restart from what the savers
// kept. The weight boy's fixture builds on the girl's, and the last test loads its scene from JSON
// text instead.
class YardPeopleTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
  }
};

TEST_F(YardPeopleTest, TheTennisGirlServesOnTheSecondItemInEitherOrder) {
  for (bool ballFirst : {true, false}) {
    SCOPED_TRACE(ballFirst ? "ball first" : "net first");
    items->ClearItems();
    // The pass before ended with isReset false for its restart check, so it goes back on for a
    // fresh start.
    gm->isReset = true;
    ItemInformation* ball = NewItem("TennisBall");
    ItemInformation* net = NewItem("RacketNet");
    auto* girl = MakeObj("TennisGirl")->AddComponent<EventActionTennisGirl>();
    girl->tennisBallItem = ball;
    girl->racketNetItem = net;
    girl->tennisGirlDialogueSet = Lines({"lineA"});
    girl->tennisGirlClearDialogueSet = Lines({"lineB"});
    girl->wallBrokenDialogueSet = Lines({"lineC"});
    girl->wallObj = MakeObj("BrokenWall", girl->gameObject(), false);
    girl->fieldBallObj = MakeObj("Served", girl->gameObject(), false);
    girl->visualTrf = MakeObj("Body", girl->gameObject());
    // Her body rests at 3, not 0, so a serve that set her down at her parent's origin would fail
    // the landing check.
    girl->visualTrf->transform.SetLocalPosition({0, 3, 0});
    girl->DoInit();
    Hold(ballFirst ? ball : net);
    girl->StartEventAction();
    EXPECT_FALSE(ui->allLockReason.IsLock());
    EXPECT_FALSE(girl->GetClear());
    Hold(ballFirst ? net : ball);
    girl->StartEventAction();
    EXPECT_TRUE(girl->GetClear());
    EXPECT_TRUE(ui->allLockReason.IsLock());
    // Clear and the lock come with the tap itself, but the hole and its line wait until the serve
    // has played out.
    EXPECT_FALSE(girl->wallObj->ActiveSelf());
    EXPECT_NE(SaidLine(), "lineC");
    Seconds(2.5);
    EXPECT_FALSE(ui->allLockReason.IsLock());
    EXPECT_TRUE(girl->wallObj->ActiveSelf());
    // The hole shows far from her: a line says what the serve did.
    EXPECT_EQ(SaidLine(), "lineC");
    // Drops the line just said, so the next checks see only what a later tap or the restart says.
    ForgetLine();
    EXPECT_FALSE(girl->fieldBallObj->ActiveSelf());
    EXPECT_FLOAT_EQ(girl->visualTrf->transform.LocalPosition().y, 3) << "she lands where she stood (her tap area)";
    girl->StartEventAction();
    EXPECT_EQ(ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "lineB");
    ForgetLine();
    gm->isReset = false;
    girl->DoInit();
    EXPECT_TRUE(girl->wallObj->ActiveSelf());
    // The restart puts the hole back without telling the player about it a second time.
    EXPECT_EQ(SaidLine(), "");
    rt::Destroy(girl->gameObject());
    Frame();
  }
}

// Loads the boy once with both plates off and the key hidden. Tests that need another state set
// the savers or isReset and call DoInit again.
class WeightBoyTest : public YardPeopleTest {
 protected:
  void SetUp() override {
    YardPeopleTest::SetUp();
    plate = NewItem("Plate");
    rt::GameObject* go = MakeObj("WeightBoy");
    // The boy stands at x 100 so the hero can be placed on either side of him: 60 is left, 140 is
    // right, 100 is the tie.
    go->transform.SetPosition({100, 0, 0});
    boy = go->AddComponent<EventActionWeightBoy>();
    boy->plateItemInfo = plate;
    boy->heroObj = MakeObj("Boy", go);
    boy->keyObj = MakeObj("Key", go, false);
    boy->leftPlateStackInformation.plateObj = MakeObj("LeftPlate", go, false);
    boy->leftPlateStackInformation.startPosition = {-20, 21, 0};
    boy->leftPlateStackInformation.setPosition = {-14, 21, 0};
    boy->rightPlateStackInformation.plateObj = MakeObj("RightPlate", go, false);
    boy->DoInit();
  }
  // Keeps the hero on the boy's own row, so only x differs between the cases.
  void HeroAt(float x) { hero->gameObject()->transform.SetPosition({x, 0, 0}); }
  ItemInformation* plate;
  EventActionWeightBoy* boy;
};

TEST_F(WeightBoyTest, APlateGoesToTheNearerSideFirstAndTheSecondToTheEmptyOne) {
  EXPECT_EQ(boy->leftPlateStackInformation.isOn.SaveName, "schoolLeftPlateOnSaver");
  EXPECT_EQ(boy->rightPlateStackInformation.isOn.SaveName, "schoolRightPlateOnSaver");
  struct Case {
    float heroX;
    bool left, right;  // after the first plate
  } cases[] = {{140, false, true}, {60, true, false}, {100, true, false}};  // a tie goes left
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroX);
    items->ClearItems();
    gm->isReset = true;
    // Loading with isReset on takes off both plates that the case before left on the bar.
    boy->DoInit();
    HeroAt(c.heroX);
    Hold(plate);
    boy->StartEventAction();
    EXPECT_EQ(boy->leftPlateStackInformation.isOn.GetValue(), c.left);
    EXPECT_EQ(boy->rightPlateStackInformation.isOn.GetValue(), c.right);
    // After a start at 140 the right side is full and the hero stays at 140, so the nearer side is
    // taken and the plate must go left.
    HeroAt(c.left ? 60 : 140);  // standing by the full side: the plate still goes to the empty one
    Hold(plate);
    boy->StartEventAction();
    EXPECT_TRUE(boy->GetClear());
    EXPECT_TRUE(ui->allLockReason.IsLock());
    // Long enough for the whole lifting scene, which ends with the boy gone and the key in his
    // place.
    Seconds(8.5);
    EXPECT_FALSE(ui->allLockReason.IsLock());
    EXPECT_FALSE(boy->heroObj->ActiveSelf());
    EXPECT_TRUE(boy->keyObj->ActiveSelf());
  }
  // Complete: taps do nothing at all, and a restart shows the key.
  boy->StartEventAction();
  // A finished boy must not even show the puzzled bubble that a bare tap gives before.
  EXPECT_FALSE(boy->dddPlaying);
  gm->isReset = false;
  boy->DoInit();
  EXPECT_TRUE(boy->keyObj->ActiveSelf());
}

// The key he leaves, once taken, never shows again after a restart: neither
// when the boy starts after its pickup (which hid it) nor before it.
TEST_F(WeightBoyTest, ATakenKeyStaysGoneWhicheverStartsFirst) {
  ItemInformation* keyItem = NewItem("DressKey");
  auto* eo = boy->keyObj->AddComponent<EventObject>();
  auto* pickup = boy->keyObj->AddComponent<EventActionGetItem>();
  pickup->eventObject = eo;
  pickup->targetItemInformation = keyItem;
  pickup->getItemSaver = BoolStageSaver("SchoolDressKey.isGet", false);
  // Both savers are set directly, so the load below finds the bar complete without playing the
  // scene.
  boy->leftPlateStackInformation.isOn.SetValue(true);
  boy->rightPlateStackInformation.isOn.SetValue(true);
  gm->isReset = false;
  boy->DoInit();
  ASSERT_TRUE(boy->keyObj->ActiveSelf());
  pickup->StartEventAction();
  EXPECT_FALSE(boy->keyObj->ActiveSelf());
  // The key is not shown again between the passes, so either DoInit order fails here if it brings
  // the key back.
  for (bool boyFirst : {true, false}) {
    SCOPED_TRACE(boyFirst ? "boy first" : "pickup first");
    if (boyFirst) {
      boy->DoInit();
      pickup->DoInit();
    } else {
      pickup->DoInit();
      boy->DoInit();
    }
    EXPECT_FALSE(boy->keyObj->ActiveSelf());
    EXPECT_FALSE(boy->heroObj->ActiveSelf());
  }
}

// With one plate on, a bare tap says one is missing, not that the bar is bare.
TEST_F(WeightBoyTest, ABareTapSaysWhatTheBarStillLacks) {
  boy->noPlateDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, "noPlates"));
  boy->onePlateDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, "onePlate"));
  boy->StartEventAction();
  EXPECT_EQ(SaidLine(), "noPlates");
  ForgetLine();
  // Outlasts the 0.85 s bubble of the bare tap, so the next taps start with none playing.
  Seconds(1);
  HeroAt(140);
  Hold(plate);
  boy->StartEventAction();
  ASSERT_TRUE(boy->rightPlateStackInformation.isOn.GetValue());
  Seconds(1);
  boy->StartEventAction();
  EXPECT_EQ(SaidLine(), "onePlate");
}

TEST_F(WeightBoyTest, ThePuzzledBubbleShowsAtMostOncePer085Seconds) {
  boy->StartEventAction();
  EXPECT_TRUE(boy->dddPlaying);
  Seconds(0.5);
  boy->StartEventAction();
  // 0.5 + 0.4 = 0.9 s after the first tap, just past 0.85. Had the second tap started its own
  // bubble, that one would last until 1.35 s and still be playing here.
  Seconds(0.4);
  EXPECT_FALSE(boy->dddPlaying) << "the tap during the bubble did not start another";
  boy->StartEventAction();
  EXPECT_TRUE(boy->dddPlaying);
}

TEST_F(YardPeopleTest, BothPlateSidesOnOneKeyAreRefusedAtLoad) {
  // Only the right side's key is written; the left keeps its default name, schoolLeftPlateOnSaver,
  // so passing that same name makes the two sides clash.
  auto scene = [](const char* right) {
    return std::string(R"({"format": 1, "objects": [{"name": "Boy", "components": [{"type": "EventActionWeightBoy",
      "rightPlateStackInformation": {"isOn": {"SaveName": ")") + right + R"("}}}]}]})";
  };
  std::string err;
  EXPECT_EQ(rt::SceneLoader::LoadFromText("T", scene("schoolLeftPlateOnSaver"), "scenes/T.json", rt::LoadMode::Additive, &err),
            nullptr);
  EXPECT_NE(err.find("schoolLeftPlateOnSaver"), std::string::npos) << err;
  // Empties the first load's message, so anything printed below belongs to the second load.
  err.clear();
  EXPECT_NE(rt::SceneLoader::LoadFromText("T2", scene("schoolRightPlateOnSaver"), "scenes/T2.json", rt::LoadMode::Additive, &err),
            nullptr)
      << err;
}

}  // namespace
