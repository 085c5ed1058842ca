// The downtown street puzzles: cones pushed away from the hero, refused past
// the end rows, the hook where the last cone stood; the drain's key saved at
// once and the hook snapped up when the close-up closes early; letters
// posted in any order opening the mailbox after the last slide; the thread
// tied to the hook.
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/physics/collider.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/EventObject.h"
#include "engine/core/random.h"
#include "stages/street/DowntownBird.h"
#include "stages/street/DowntownRedCone.h"
#include "stages/street/DowntownRedConePuzzle.h"
#include "stages/street/PopEventDowntownMailbox.h"
#include "stages/street/PopEventDrainKey.h"
#include "stages/street/PopEventHookThread.h"

namespace {

class DowntownStreetTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->nowStageId = "Downtown";
  }
  // Equips the last slot, so it relies on a newly added item going to the end of the bag.
  void Hold(ItemInformation* kind) {
    items->AddItemToHero(kind, true);
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
  }
};

// A three-cone puzzle on a table of three rows, small enough that one push from the middle row
// reaches either end.
class DowntownConeTest : public DowntownStreetTest {
 protected:
  void SetUp() override {
    DowntownStreetTest::SetUp();
    rt::GameObject* go = MakeObj("Cones");
    cones = go->AddComponent<DowntownRedConePuzzle>();
    cones->saveId = "DowntownCones";
    cones->passwordLength = 3;
    cones->passwordKindsLength = 3;
    // From the start {1, 1, 1} the answer {2, 0, 0} is three pushes away: cone 0 up one row, cones
    // 1 and 2 down one row each.
    cones->staticPassword = {2, 0, 0};
    cones->defaultPassword = {1, 1, 1};
    // The three heights use different steps so that a mix-up shows: row 2 puts the cone at 36, the
    // street hint at 10 and the close-up hint at 4.
    for (int r = 0; r < 3; ++r) {
      DowntownRedConePuzzle::RedConePasswordInformation row;
      row.yPosition = 18.f * r;
      row.hintYPosition = 5.f * r;
      row.hintYFieldPosition = 2.f * r;
      // The end rows offer no reach from the side that would push the cone off the table.
      if (r == 0) row.eventGetPivots = {{0, 1}};
      if (r == 2) row.eventGetPivots = {{0, -1}};
      cones->redConePasswordInformations.push_back(row);
    }
    for (int i = 0; i < 3; ++i) {
      rt::GameObject* c = MakeObj("Cone" + std::to_string(i), go);
      // The cones stand 18 apart in x, so the hook's x tells which cone it was laid under.
      c->transform.SetLocalPosition({18.f * i, 0, 0});
      auto* cone = c->AddComponent<DowntownRedCone>();
      cone->downtownRedConePuzzle = cones;
      cone->eventTrf = MakeObj("Event", c);
      cone->eventTrf->AddComponent<rt::BoxCollider2D>();
      cone->eventObject = cone->eventTrf->AddComponent<EventObject>();
      cone->visualTrf = MakeObj("Visual", c);
      cones->downtownRedCones.push_back(cone);
      cones->hintTrfs.push_back(MakeObj("Hint" + std::to_string(i)));
    }
    cones->fishingHookOnOffer = MakeObj("Hook", nullptr, false);
    cones->keyPositionSaver.SaveName = "DowntownCones.hook";
  }
  // The reset flag is up only during DoInit. With true the cones go to defaultPassword; with false
  // they come back from their savers, which is how the tests imitate a reload.
  void Start(bool reset) {
    gm->isReset = reset;
    cones->DoInit();
    gm->isReset = false;
  }
  // Reads the saved row, not the position, so a test can check it separately against EventY.
  int Row(int i) { return cones->passwordSavers[static_cast<size_t>(i)].GetValue(); }
  DowntownRedCone* Cone(int i) { return cones->downtownRedCones[static_cast<size_t>(i)].Get(); }
  float EventY(int i) { return Cone(i)->eventTrf->transform.LocalPosition().y; }
  DowntownRedConePuzzle* cones = nullptr;
};

TEST_F(DowntownConeTest, ConesMoveAwayFromTheHeroAndStopAtTheEndRows) {
  Start(true);
  // Cone 0's answer is row 2, and 5 * 2 gives 10.
  EXPECT_FLOAT_EQ(cones->hintTrfs[0]->transform.LocalPosition().y, 10) << "hint at the answer row's height";
  struct Case {
    int cone;
    float heroY;
    bool moves;
    int row;
  };
  // The cases run in order on the same puzzle, each from where the last one left the cones. Cone 0
  // goes from row 1 to row 2 and is then refused; cone 1 goes from row 1 to row 0 and is then
  // refused.
  const Case cases[] = {
      {0, -100, true, 2},   // from below: up a row
      {0, -100, false, 2},  // past the last row: nothing
      {1, 100, true, 0},    // from above: down a row
      {1, 100, false, 0},   // past the first row: nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cone(c.cone)->Push(c.heroY), c.moves);
    EXPECT_EQ(Row(c.cone), c.row);
    EXPECT_FLOAT_EQ(EventY(c.cone), 18.f * c.row) << "the tappable part stands at its row";
  }
  EXPECT_EQ(Cone(0)->eventObject->eventGetPivots, (std::vector<rt::Vec2i>{{0, -1}})) << "reach offsets follow the row";
  // The rows are now {2, 0, 1}: only cone 2 is still off the answer, and two right cones are not
  // enough.
  EXPECT_FALSE(cones->IsSolved());
}

TEST_F(DowntownConeTest, TheHookLiesWhereTheLastConeStoodAndNoConeMovesAfter) {
  Start(true);
  Cone(0)->Push(-100);
  Cone(1)->Push(100);
  EXPECT_FALSE(Cone(0)->Push(-100)) << "past the last row";
  EXPECT_FALSE(cones->IsSolved());
  // Taken before the push because the hook must lie at the cone's old spot, row 1 at y 18, while
  // the cone itself moves on to row 0.
  rt::Vec3 before = Cone(2)->eventTrf->transform.Position();
  EXPECT_TRUE(Cone(2)->Push(100));
  EXPECT_TRUE(cones->IsSolved());
  EXPECT_TRUE(cones->fishingHookOnOffer->ActiveSelf());
  EXPECT_FLOAT_EQ(cones->fishingHookOnOffer->transform.Position().x, before.x);
  EXPECT_FLOAT_EQ(cones->fishingHookOnOffer->transform.Position().y, before.y) << "where it stood before the push";
  EXPECT_FLOAT_EQ(before.y, 18);
  EXPECT_FALSE(Cone(2)->eventTrf->GetComponent<rt::BoxCollider2D>()->Enabled());
  // Cone 1 is at row 0 with the hero below, a push that would normally take it up to row 1, so the
  // refusal can only come from the solved state.
  EXPECT_FALSE(Cone(1)->Push(-100)) << "no cone moves once solved";

  // Undoes by hand what solving did, so the checks after the reload pass only if DoInit restores
  // the hook and the disabled collider itself.
  cones->fishingHookOnOffer->SetActive(false);
  Cone(2)->eventTrf->GetComponent<rt::BoxCollider2D>()->SetEnabled(true);
  Start(false);
  EXPECT_TRUE(cones->fishingHookOnOffer->ActiveSelf());
  EXPECT_FLOAT_EQ(cones->fishingHookOnOffer->transform.Position().y, before.y);
  EXPECT_FALSE(Cone(2)->eventTrf->GetComponent<rt::BoxCollider2D>()->Enabled()) << "a reload keeps the cones still";
}

// The close-up starts closed with the key at the bottom, while the twinkle shows in the street.
// The hook's key is a child of the hook, so it travels with it.
class DowntownDrainTest : public DowntownStreetTest {
 protected:
  void SetUp() override {
    DowntownStreetTest::SetUp();
    rt::GameObject* go = MakeObj("DrainPop", nullptr, false);
    pop = go->AddComponent<PopEvent>();
    drain = go->AddComponent<PopEventDrainKey>();
    drain->myPopEvent = pop;
    drain->bottomCol = MakeObj("Bottom", go)->AddComponent<rt::BoxCollider2D>();
    drain->threadKeyItemInfo = Kind(0);
    drain->bottomKeyObj = MakeObj("BottomKey", go);
    drain->hookTrf = MakeObj("Hook", go, false);
    drain->hookOrangeKeyObjOnOffer = MakeObj("HookKey", drain->hookTrf.Get(), false);
    drain->fielOrangeKeyObjOnOffer = MakeObj("StreetKey", nullptr, false);
    drain->fielTwinkleObjOnOffer = MakeObj("Twinkle");
  }
  void Start(bool reset) {
    gm->isReset = reset;
    drain->DoInit();
    gm->isReset = false;
  }
  float HookY() { return drain->hookTrf->transform.LocalPosition().y; }
  PopEvent* pop = nullptr;
  PopEventDrainKey* drain = nullptr;
};

// Separates what happens at the tap (key saved, held item used up, street objects switched) from
// what waits for the hook's trip.
TEST_F(DowntownDrainTest, TheKeyIsSavedAtOnceAndHangsOnTheHookOnlyAtTheBottom) {
  Start(true);
  pop->PopOn();
  drain->ClickBottom();
  EXPECT_FALSE(drain->playingHook) << "nothing held: nothing happens";
  Hold(Kind(1));
  drain->ClickBottom();
  EXPECT_FALSE(drain->playingHook) << "another item: nothing happens";
  Hold(Kind(0));
  drain->ClickBottom();
  EXPECT_TRUE(drain->hookDrainKeySaver.GetValue()) << "saved at the tap";
  EXPECT_EQ(ItemManager::HeldItem(), nullptr);
  EXPECT_TRUE(drain->fielOrangeKeyObjOnOffer->ActiveSelf());
  EXPECT_FALSE(drain->fielTwinkleObjOnOffer->ActiveSelf());
  // Half a second at 80 units a second is 40 of the 71 units down, so the key must still lie at
  // the bottom.
  Seconds(0.5);
  EXPECT_FALSE(drain->hookOrangeKeyObjOnOffer->ActiveSelf()) << "on the way down the hook is empty";
  EXPECT_TRUE(drain->bottomKeyObj->ActiveSelf());
  // The way down takes 71 / 80 = 0.89 s, plus 0.15 s makes 1.04 s; the two waits add up to 1.1 s,
  // just past the moment the key changes places.
  Seconds(0.6);  // 71 units at 80 u/s, then 0.15 s
  EXPECT_TRUE(drain->hookOrangeKeyObjOnOffer->ActiveSelf());
  EXPECT_FALSE(drain->bottomKeyObj->ActiveSelf());
  Seconds(1.0);
  EXPECT_FALSE(drain->playingHook);
  EXPECT_FLOAT_EQ(HookY(), 45);
}

TEST_F(DowntownDrainTest, ClosingMidHookSnapsTheHookUpWithTheKey) {
  Start(true);
  pop->PopOn();
  Hold(Kind(0));
  drain->ClickBottom();
  // After 0.3 s the hook has gone about 24 of 71 units and has not reached the key, so closing has
  // to finish the whole pick-up at once.
  Seconds(0.3);
  ASSERT_TRUE(drain->playingHook);
  ui->PopOff(pop);
  EXPECT_FALSE(drain->playingHook);
  EXPECT_FLOAT_EQ(HookY(), 45);
  EXPECT_TRUE(drain->hookOrangeKeyObjOnOffer->ActiveSelf());
  EXPECT_FALSE(drain->bottomKeyObj->ActiveSelf());
  pop->PopOn();
  // Two seconds with the close-up open again would let a leftover movement show itself by pulling
  // the hook off its rest height of 45.
  Seconds(2);
  EXPECT_FLOAT_EQ(HookY(), 45) << "nothing goes on moving it";
  Start(false);
  EXPECT_TRUE(drain->hookOrangeKeyObjOnOffer->ActiveSelf());
  EXPECT_FALSE(drain->bottomCol->Enabled());
  EXPECT_FALSE(drain->fielTwinkleObjOnOffer->ActiveSelf());
}

// Kinds 0 and 1 are the letters and kind 2 is not. The door is a CabinetDoor with its own saver,
// so its open state is kept apart from the letters'.
class DowntownMailboxTest : public DowntownStreetTest {
 protected:
  void SetUp() override {
    DowntownStreetTest::SetUp();
    rt::GameObject* go = MakeObj("MailboxPop");
    mailbox = go->AddComponent<PopEventDowntownMailbox>();
    for (int i = 0; i < 2; ++i) {
      PopEventDowntownMailbox::MailInformation m;
      m.myItemInformation = Kind(i);
      m.isOnSaver.SaveName = "DowntownMail" + std::to_string(i);
      m.myDarkObj = MakeObj("Dark" + std::to_string(i), go);
      m.myMailObj = MakeObj("Mail" + std::to_string(i), go, false);
      mailbox->mailInformations.push_back(m);
    }
    rt::GameObject* d = MakeObj("Door", go);
    door = d->AddComponent<CabinetDoor>();
    door->openObject = MakeObj("Open", d, false);
    door->closeObject = MakeObj("Closed", d);
    door->isOpenSaver.SaveName = "DowntownMailbox.isOpen";
    mailbox->mailBoxDoor = door;
  }
  // Door and mailbox are both initialised under the same flag, so a reset closes the door as well
  // as taking the letters back out.
  void Start(bool reset) {
    gm->isReset = reset;
    door->DoInit();
    mailbox->DoInit();
    gm->isReset = false;
  }
  PopEventDowntownMailbox* mailbox = nullptr;
  CabinetDoor* door = nullptr;
};

TEST_F(DowntownMailboxTest, LettersInAnyOrderOpenTheDoorAfterTheLastSlide) {
  // Both posting orders run on the same objects; the Start(true) in each pass clears the letters
  // and door left by the one before.
  for (bool reversed : {false, true}) {
    Start(true);
    Hold(Kind(2));
    mailbox->ClickHole();
    EXPECT_TRUE(items->ContainsItem(Kind(2))) << "a held item that is no letter stays";
    int first = reversed ? 1 : 0, second = reversed ? 0 : 1;
    Hold(Kind(first));
    mailbox->ClickHole();
    EXPECT_FALSE(items->ContainsItem(Kind(first)));
    Seconds(0.6);
    EXPECT_FALSE(mailbox->mailInformations[static_cast<size_t>(first)].myDarkObj->ActiveSelf());
    EXPECT_FALSE(door->IsOpen());
    Hold(Kind(second));
    mailbox->ClickHole();
    // IsOpen already answers true while the open picture is still hidden, so quitting during the
    // slide would not lose the opened door.
    EXPECT_TRUE(door->IsOpen()) << "saved at the last letter";
    EXPECT_TRUE(ui->allLockReason.IsLock());
    EXPECT_FALSE(door->openObject->ActiveSelf()) << "shown open only after the slide";
    Seconds(0.6);
    EXPECT_FALSE(door->openObject->ActiveSelf());
    // The door was still shown closed 0.6 s after the last letter and must be shown open by 0.8 s,
    // with the input lock released by then too.
    Seconds(0.2);
    EXPECT_TRUE(door->openObject->ActiveSelf());
    EXPECT_FALSE(ui->allLockReason.IsLock());
    // Takes the leftover item away so that the next pass adds it afresh.
    items->RemoveItem(Kind(2));
  }
  Start(false);
  EXPECT_TRUE(mailbox->CheckMailClear());
  EXPECT_TRUE(door->openObject->ActiveSelf());
}

// The thread has to be the held item, while the hook only needs to be in the bag. Both are used up
// and replaced by the combined item.
TEST_F(DowntownStreetTest, TheThreadOnTheHookMakesTheHookAndThread) {
  rt::GameObject* go = MakeObj("HookPop");
  auto* hook = go->AddComponent<PopEventHookThread>();
  hook->hookItem = Kind(0);
  hook->threadItem = Kind(1);
  hook->hookThreadItem = Kind(2);
  hook->threadObj = MakeObj("Thread", go, false);
  gm->isReset = true;
  hook->DoInit();
  gm->isReset = false;
  // The hook is added without being equipped, so the first tap comes with an empty hand.
  items->AddItemToHero(Kind(0), true);
  hook->ClickHook();
  EXPECT_FALSE(hook->isHookThreadMadeSaver.GetValue()) << "nothing held";
  Hold(Kind(1));
  hook->ClickHook();
  EXPECT_TRUE(hook->isHookThreadMadeSaver.GetValue());
  EXPECT_FALSE(items->ContainsItem(Kind(0)));
  EXPECT_FALSE(items->ContainsItem(Kind(1)));
  EXPECT_TRUE(items->ContainsItem(Kind(2)));
  EXPECT_TRUE(hook->threadObj->ActiveSelf());
}

TEST(DowntownBirdGrainTest, TheNextGrainIsFarEnoughAndTheDrawIsBounded) {
  rt::Random random;
  random.Seed(9);
  // Mixed: every pick lies more than 9 units from the bird.
  std::vector<std::vector<rt::Vec2>> mixed{{{1, 1}, {2, -3}, {30, 0}}, {{0, 5}, {-20, 4}, {4, 4}}, {{5, 5}, {8, 0}, {0, 12}}};
  // Repeats the draw because a single pick could land on a far grain by luck. Each list holds
  // exactly one grain beyond 9 units: {30, 0}, {-20, 4} and {0, 12}.
  for (int i = 0; i < 200; ++i) {
    auto [s, g] = DowntownBird::ChooseGrain(mixed, {0, 0}, random);
    ASSERT_GE(s, 0);
    rt::Vec2 p = mixed[static_cast<size_t>(s)][static_cast<size_t>(g)];
    // Compares squared lengths, 9 * 9 = 81. The grain {8, 0} gives 64 and must not be picked.
    ASSERT_GT(p.x * p.x + p.y * p.y, 81.f);
  }
  // Every grain within 9 units: the bounded draw gives up and takes the farthest.
  std::vector<std::vector<rt::Vec2>> near{{{1, 1}, {2, 2}}, {{-3, 5}, {0, 1}}, {}};
  // The squared distances are 2 and 8 in the first list, 34 and 1 in the second, so {-3, 5} wins
  // as list 1, grain 0. The empty third list must do no harm to the draw.
  auto [s, g] = DowntownBird::ChooseGrain(near, {0, 0}, random);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(g, 0);
  // With no grain at all the result is {-1, -1}, so a caller must check for a negative index
  // before using it.
  EXPECT_EQ(DowntownBird::ChooseGrain({{}, {}}, {0, 0}, random), (std::pair<int, int>{-1, -1}));
}

}  // namespace
