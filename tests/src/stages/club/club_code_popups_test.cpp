// The speaker circles: the twins' speed-run draws never equal (each a fresh
// draw), the plates show each circle's answer, one circle right opens nothing
// and the press that makes the second right opens the door; and the stall
// doors: a locked stall opens only with its key, an open one stays open.
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"
#include "core/OddmentsPoolObject.h"
#include "engine/core/random.h"
#include "stage/actions/CabinetDoor.h"
#include "stages/club/ClubCodePopups.h"
#include "stages/club/ClubToiletDoor2.h"

namespace {

class SpeakerCircleTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    random.Seed(3);
    InputArrayPassword::SetDrawRandom(&random);
    left = Make("SpeakerCircleLeft", {2, 1});
    right = Make("SpeakerCircleRight", {1, 3});
    left->anotherSpeakerCircle = right;
    right->anotherSpeakerCircle = left;
    rt::GameObject* d = MakeObj("SpeakerDoor");
    door = d->AddComponent<CabinetDoor>();
    door->openObject = MakeObj("Open", d);
    door->closeObject = MakeObj("Closed", d);
    door->isOpenSaver.SaveName = "SpeakerDoor.IsOpen";
    door->isUnLockSaver.SaveName = "SpeakerDoor.IsLock";
    left->speakerDoor = door;
    right->speakerDoor = door;
  }
  void InputArrayPasswordReset() override { InputArrayPassword::SetDrawRandom(nullptr); }
  PopEventSpeakerCircle* Make(const std::string& id, std::vector<int> answer) {
    rt::GameObject* go = MakeObj(id);
    auto* c = go->AddComponent<PopEventSpeakerCircle>();
    c->saveId = id;
    c->passwordLength = 2;
    c->passwordKindsLength = 4;
    c->isResetRandom = true;
    c->staticPassword = answer;
    for (int h = 0; h < 2; ++h) {
      PopEventSpeakerCircle::SpeakerHole hole;
      for (int r = 0; r < 3; ++r) hole.circleObjs.emplace_back(MakeObj("Ring" + std::to_string(h) + std::to_string(r), go, false));
      hole.fieldRen = MakeObj("Field" + std::to_string(h), go)->AddComponent<rt::SpriteRenderer>();
      c->speakerHoles.push_back(hole);
    }
    auto* pool = MakeObj(id + "Dishes")->AddComponent<PoolingManagerBase>();
    rt::GameObject* t = MakeObj("Dish", pool->gameObject(), false);
    t->AddComponent<rt::SpriteRenderer>();
    pool->poolObject = t->AddComponent<OddmentsPoolObject>();
    pool->PoolManagerSet();
    c->dishPoolManager = pool;
    c->dishBigSprite = big;
    c->dishSmallSprite = small;
    c->rightGlowObjs = {MakeObj(id + "Lamp", go, false), MakeObj(id + "RoomLamp", nullptr, false)};
    return c;
  }
  void Start(bool reset, bool speedRun) {
    gm->isReset = reset;
    gm->playMode = speedRun ? GameManager::PlayMode::SpeedRun : GameManager::PlayMode::Normal;
    door->DoInit();
    left->DoInit();
    right->DoInit();
    gm->isReset = false;
  }
  static std::vector<int> Answer(PopEventSpeakerCircle* c) {
    return {c->answerSavers[0].GetValue(), c->answerSavers[1].GetValue()};
  }
  // Plates shown by a circle's pool: (big?, y) in placing order.
  std::vector<std::pair<bool, float>> Dishes(PopEventSpeakerCircle* c) {
    std::vector<std::pair<bool, float>> v;
    for (auto* r : rt::World::Get().FindAllOfType<rt::SpriteRenderer>())
      if (r->gameObject()->Parent() == c->dishPoolManager->gameObject() && r->gameObject()->ActiveSelf())
        v.emplace_back(r->sprite == big, r->transform().LocalPosition().y);
    std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return v;
  }
  rt::Random random;
  rt::SpritePtr big = std::make_shared<rt::Sprite>();
  rt::SpritePtr small = std::make_shared<rt::Sprite>();
  PopEventSpeakerCircle* left = nullptr;
  PopEventSpeakerCircle* right = nullptr;
  CabinetDoor* door = nullptr;
};

TEST_F(SpeakerCircleTest, SpeedRunTwinsAreNeverEqualAndEachDrawIsFresh) {
  std::set<std::vector<int>> seen;
  for (int run = 0; run < 60; ++run) {
    Start(true, true);
    EXPECT_NE(Answer(left), Answer(right));
    EXPECT_NE(Answer(left)[0], Answer(left)[1]);  // no repeats within a circle
    seen.insert(Answer(right));
  }
  EXPECT_GT(seen.size(), 5u);
}

TEST_F(SpeakerCircleTest, PlatesShowTheAnswerAndOnlyTheSecondRightCircleOpensTheDoor) {
  Start(true, false);
  EXPECT_EQ(Dishes(left), (std::vector<std::pair<bool, float>>{{true, 0}, {true, 2}, {false, 4}}));
  EXPECT_EQ(Dishes(right).size(), 4u);
  // Right circle to 1, 3 first: alone it opens nothing.
  right->ClickButton(0);
  for (int i = 0; i < 3; ++i) right->ClickButton(1);
  EXPECT_TRUE(right->speakerHoles[1].circleObjs[2]->ActiveSelf());
  EXPECT_FLOAT_EQ(right->speakerHoles[1].fieldRen->color.a, 1);
  Seconds(0.3);
  EXPECT_FALSE(door->IsOpen());
  left->ClickButton(0);
  left->ClickButton(1);
  EXPECT_FALSE(left->IsSolved());
  left->ClickButton(0);  // 2, 1: both right now
  EXPECT_TRUE(left->IsSolved());
  EXPECT_TRUE(right->IsSolved());
  // Saved open at once (a quit during the show keeps it), drawn open after the show's wait.
  EXPECT_TRUE(door->isOpenSaver.GetValue());
  Seconds(1);
  EXPECT_TRUE(door->IsOpen());
  left->ClickButton(0);  // solved: presses are ignored
  EXPECT_EQ(left->passwordSavers[0].GetValue(), 2);
  // A hole stepped past 3 wraps to 0: no rings, its room picture hidden.
  rt::GameObject* go = MakeObj("Lone");
  PopEventSpeakerCircle::SpeakerHole hole;
  hole.fieldRen = go->AddComponent<rt::SpriteRenderer>();
  hole.SetGrpahic(0);
  EXPECT_FALSE(hole.fieldRen->Enabled());
}

// A circle's lamp is lit exactly while its rings are right, through presses
// past the answer and back, and comes back lit at load when saved right.
// Bare dials said nothing of what they count: the first look at either
// speaker says it, once a play for the pair, never once solved.
TEST_F(SpeakerCircleTest, TheFirstLookAtEitherSpeakerSaysWhatTheDialsCountOnce) {
  PopEvent* pops[2];
  PopEventSpeakerCircle* circles[2] = {left, right};
  for (int i = 0; i < 2; ++i) {
    circles[i]->gameObject()->SetActive(false);
    pops[i] = circles[i]->gameObject()->AddComponent<PopEvent>();
    circles[i]->firstOpenDialogue = Lines({"dials"});
  }
  gm->isReset = true;
  left->DoInit();
  right->DoInit();
  gm->isReset = false;
  pops[1]->PopOn();
  EXPECT_EQ(SaidLine(), "dials");
  ForgetLine();
  pops[1]->PopOff();
  Seconds(0.5);
  pops[0]->PopOn();  // the twin asks the same question
  EXPECT_EQ(SaidLine(), "");
  pops[0]->PopOff();
  Seconds(0.5);
  // A new play with both solved opens in silence.
  left->ClickButton(0);
  left->ClickButton(0);
  left->ClickButton(1);
  right->ClickButton(0);
  for (int k = 0; k < 3; ++k) right->ClickButton(1);
  ASSERT_TRUE(left->IsSolved());
  ForgetLine();
  left->DoInit();
  right->DoInit();
  pops[0]->PopOn();
  EXPECT_EQ(SaidLine(), "");
}

// Solved at the right speaker, whose door is in the left one's close-up: the
// line saying so comes first, at the right speaker, and the swap to the left
// close-up and the door's opening wait until it is closed.
TEST_F(SpeakerCircleTest, SolvedAtTheOtherSpeakerTheLineComesBeforeTheSwap) {
  PopEvent* pops[2];
  PopEventSpeakerCircle* circles[2] = {left, right};
  for (int i = 0; i < 2; ++i) {
    circles[i]->gameObject()->SetActive(false);
    pops[i] = circles[i]->gameObject()->AddComponent<PopEvent>();
    circles[i]->doorPopEvent = nullptr;
  }
  right->doorPopEvent = pops[0];
  right->otherDoorDialogue = Lines({"other"});
  right->doorOpenDialogue = Lines({"open"});
  Start(true, false);
  left->ClickButton(0);
  left->ClickButton(0);
  left->ClickButton(1);
  pops[1]->PopOn();
  Seconds(0.5);
  right->ClickButton(0);
  for (int k = 0; k < 3; ++k) right->ClickButton(1);
  ASSERT_TRUE(right->IsSolved());
  Seconds(1.5);
  EXPECT_EQ(SaidLine(), "other");
  EXPECT_TRUE(pops[1]->isOn) << "said at the right speaker";
  EXPECT_FALSE(pops[0]->isOn);
  EXPECT_FALSE(door->openObject->ActiveSelf()) << "shown open only after the swap";
  Seconds(2);  // unread, nothing moves on
  EXPECT_TRUE(pops[1]->isOn);
  ForgetLine();
  Seconds(2);
  EXPECT_FALSE(pops[1]->isOn);
  EXPECT_TRUE(pops[0]->isOn);
  EXPECT_TRUE(door->openObject->ActiveSelf());
  EXPECT_EQ(SaidLine(), "open");
  EXPECT_FALSE(ui->allLockReason.IsLock());
}

TEST_F(SpeakerCircleTest, LampFollowsWhetherTheCircleIsRight) {
  Start(true, false);
  using R = PopEventSpeakerCircle::PressResult;
  struct Step {
    int hole;
    R result;
    bool lit;
  };
  // Right circle: answer 1, 3.
  const Step steps[] = {
      {0, R::Changed, false},     // 1, 0
      {1, R::Changed, false},     // 1, 1
      {1, R::Changed, false},     // 1, 2
      {1, R::TurnedRight, true},  // 1, 3: right
      {0, R::Changed, false},     // 2, 3: past it
      {0, R::Changed, false},     // 3, 3
      {0, R::Changed, false},     // 0, 3 (wrapped)
      {0, R::TurnedRight, true},  // 1, 3 again
  };
  for (const Step& st : steps) {
    EXPECT_EQ(right->Press(st.hole), st.result);
    EXPECT_EQ(right->rightGlowObjs[0]->ActiveSelf(), st.lit);
    EXPECT_EQ(right->rightGlowObjs[1]->ActiveSelf(), st.lit);
    EXPECT_FALSE(left->rightGlowObjs[0]->ActiveSelf());
  }
  EXPECT_FALSE(door->isOpenSaver.GetValue());
  Start(false, false);  // a load finds it right: lit again
  EXPECT_TRUE(right->rightGlowObjs[0]->ActiveSelf());
  EXPECT_FALSE(left->rightGlowObjs[1]->ActiveSelf());
  EXPECT_EQ(left->Press(0), R::Changed);
  EXPECT_EQ(left->Press(0), R::Changed);
  EXPECT_EQ(left->Press(1), R::BothRight);
  EXPECT_TRUE(left->rightGlowObjs[0]->ActiveSelf());
  EXPECT_EQ(left->Press(1), R::Ignored);  // solved: nothing moves
  EXPECT_TRUE(left->rightGlowObjs[0]->ActiveSelf());
}

class StallDoorTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    rt::GameObject* go = MakeObj("ToiletDoorLeft");
    door = go->AddComponent<EventActionToiletDoor>();
    door->isOpenSaver.SaveName = "ToiletDoorLeft.IsOpen";
    door->doorRen = go->AddComponent<rt::SpriteRenderer>();
    door->closeSprite = std::make_shared<rt::Sprite>();
    door->shakeSprite = std::make_shared<rt::Sprite>();
    door->openSprites = {std::make_shared<rt::Sprite>(), std::make_shared<rt::Sprite>()};
    door->wallObj = MakeObj("Wall", go);
    door->insideObj = MakeObj("Inside", go, false);
    door->isLockDoor = true;
    door->unLockItem = Kind(0);
    gm->isReset = true;
    door->DoInit();
    gm->isReset = false;
  }
  EventActionToiletDoor* door = nullptr;
};

TEST_F(StallDoorTest, ALockedStallShakesUntilItsKeyIsHeldAndThenStaysOpen) {
  door->StartEventAction();
  EXPECT_EQ(door->doorRen->sprite, door->shakeSprite);
  Seconds(0.1);
  EXPECT_EQ(door->doorRen->sprite, door->closeSprite);
  items->AddItemToHero(Kind(1), true);
  items->SetEquipIndex(items->ItemCount() - 1, true, true);
  door->StartEventAction();
  EXPECT_FALSE(door->isOpenSaver.GetValue());
  items->AddItemToHero(Kind(0), true);
  items->SetEquipIndex(items->ItemCount() - 1, true, true);
  door->StartEventAction();
  EXPECT_TRUE(door->isOpenSaver.GetValue());
  EXPECT_FALSE(door->wallObj->ActiveSelf());
  EXPECT_TRUE(door->insideObj->ActiveSelf()) << "the open stall's bowl answers a tap";
  Seconds(0.3);
  EXPECT_EQ(door->doorRen->sprite, door->openSprites.back());
  EXPECT_EQ(ItemManager::HeldItem(), nullptr);  // the key is used up
  door->DoInit();  // a reload: open, last frame
  EXPECT_EQ(door->doorRen->sprite, door->openSprites.back());
  // The story's closing plays the frames back without saving.
  EXPECT_TRUE(door->insideObj->ActiveSelf());
  door->PlayCloseAnimation(false);
  Seconds(0.3);
  EXPECT_EQ(door->doorRen->sprite, door->closeSprite);
  EXPECT_TRUE(door->isOpenSaver.GetValue());
  EXPECT_FALSE(door->insideObj->ActiveSelf()) << "shut again, the door takes the taps";
}

}  // namespace
