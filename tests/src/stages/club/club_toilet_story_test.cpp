// The toilet story: what the middle stall does for each state and held item,
// the tissue sequence (saved right after the hop, input back only when the
// bartender is in the stall) and the water sequence (it stops a running doze,
// saves at once and gives the input back before the bartender's last walk);
// no lock is left behind.
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"
#include "stage/actions/EventActionPopUp.h"
#include "stage/popups/PopEvent.h"
#include "engine/render/sorting.h"
#include "stage/npc/HumanNpc.h"
#include "stages/club/ClubToiletDoor2.h"
#include "stages/club/ClubToiletStory.h"
#include "stages/club/StageClub.h"

namespace {

class ToiletStoryTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    mover->graphicTrf = MakeObj("Graphic", mover->gameObject());
    rt::GameObject* root = MakeObj("StageClub");
    club = root->AddComponent<StageClub>();
    man = Person<EventActionToiletMan>("ToiletMan", {-396, 18});
    wait = Person<EventActionBartenderWait>("BartenderWait", {-414, -18});
    sleeper = Person<EventActionBartenderToilet>("BartenderToilet", {-396, 18});
    rt::GameObject* d = MakeObj("ToiletDoorCenter");
    stall = d->AddComponent<EventActionToiletDoor>();
    stall->isOpenSaver.SaveName = "ToiletDoorCenter.IsOpen";
    center = d->AddComponent<EventActionToiletDoorCenter>();
    center->stageClub = club;
    center->peopleInDialouge = Lines({"occupied"});
    man->stageClub = club;
    man->tissueItem = Kind(0);
    man->eventActionToiletDoor = stall;
    man->eventActionBartenderWait = wait;
    man->needTissueDialogue = Lines({"paper"});
    wait->eventActionToiletMan = man;
    sleeper->stageClub = club;
    sleeper->waterTongFillItem = Kind(1);
    sleeper->eventActionToiletDoor = stall;
    sleeper->zZZDialougeSet = Lines({"zzz"});
    sleeper->dddDialougeSet = Lines({"ddd"});
    club->eventActionToiletMan = man;
    club->eventActionBartenderWait = wait;
    club->eventActionBartenderToilet = sleeper;
    club->toiletManGuestObj = MakeObj("GuestToiletMan", root, false);
    gm->isReset = true;
    stall->DoInit();
    club->DoInit();
    gm->isReset = false;
  }
  template <typename A>
  A* Person(const std::string& name, rt::Vec2 at) {
    rt::GameObject* go = MakeObj(name);
    go->transform.SetPosition({at.x, at.y, 0});
    auto* npc = go->AddComponent<HumanNpc>();
    npc->orderGroup = MakeObj("Body", go)->AddComponent<rt::SortingGroup>();
    npc->shadowObj = MakeObj("Shadow", go);
    A* a = go->AddComponent<A>();
    a->humanNpc = npc;
    return a;
  }
  void Hold(int kind) {
    items->AddItemToHero(Kind(kind), true);
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
  }
  bool AnyLock() {
    return HeroLocked("tissueThrowLock") || HeroLocked("waterThrowLock") || ui->allLockReason.IsLock();
  }
  int State() { return club->toiletRoomStateSaver.GetValue(); }
  StageClub* club = nullptr;
  EventActionToiletMan* man = nullptr;
  EventActionBartenderWait* wait = nullptr;
  EventActionBartenderToilet* sleeper = nullptr;
  EventActionToiletDoor* stall = nullptr;
  EventActionToiletDoorCenter* center = nullptr;
};

TEST_F(ToiletStoryTest, TheMiddleStallAnswersByStateAndHeldItem) {
  struct Case {
    int state;
    int held;  // -1 none, 0 tissue, 1 filled tong
    bool sequence, dialogue;
  };
  for (Case c : {Case{0, 1, false, true}, Case{0, -1, false, true}, Case{1, 0, false, true}, Case{2, 0, false, false},
                 Case{2, 1, false, false}, Case{0, 0, true, false}, Case{1, 1, true, false}}) {
    SCOPED_TRACE(std::to_string(c.state) + " holding " + std::to_string(c.held));
    club->SetToiletRoomState(static_cast<StageClub::ToiletRoomState>(c.state));
    if (c.held >= 0) Hold(c.held);
    else items->SetEquipIndex(-1, true, true);
    center->StartEventAction();
    Frames(1);
    EXPECT_EQ(AnyLock(), c.sequence);
    EXPECT_EQ(dialogue->isDialogueOn, c.dialogue);
    if (dialogue->isDialogueOn) dialogue->DialogueOff();
    if (c.sequence) Seconds(20);  // let it run out
    EXPECT_FALSE(AnyLock());
  }
}

// "Occupied!" from a stall where the bartender sleeps never made the player
// think of waking him: asleep, the stall snores and the hero thinks of water.
TEST_F(ToiletStoryTest, TheStallSaysWhoIsInIt) {
  struct Case {
    int state;
    bool sleeperLineSet;
    const char* said;
  };
  for (Case c : {Case{0, true, "occupied"}, Case{1, true, "snore"}, Case{1, false, "occupied"}}) {
    SCOPED_TRACE(std::to_string(c.state) + (c.sleeperLineSet ? " with" : " without") + " the sleeper's line");
    center->sleeperInDialogue = c.sleeperLineSet ? Lines({"snore", "water would wake him"}) : DialogueSet2();
    club->SetToiletRoomState(static_cast<StageClub::ToiletRoomState>(c.state));
    items->SetEquipIndex(-1, true, true);
    center->StartEventAction();
    Frames(1);
    EXPECT_EQ(SaidLine(), c.said);
    ForgetLine();
  }
}

// Once the story is over the stall stands open; a tap on it shows the seat
// inside (it used to do nothing at all).
TEST_F(ToiletStoryTest, TheOpenMiddleStallShowsItsSeat) {
  rt::GameObject* seat = MakeObj("ToiletSeat");
  auto* look = seat->AddComponent<EventActionPopUp>();
  rt::GameObject* popObj = MakeObj("ToiletSeatPop", nullptr, false);
  auto* pop = popObj->AddComponent<PopEvent>();
  pop->myObj = popObj;
  look->popEvent = pop;
  club->seatToiletTouchObj = seat;
  for (int state : {0, 1, 2}) {
    SCOPED_TRACE(state);
    club->SetToiletRoomState(static_cast<StageClub::ToiletRoomState>(state));
    items->SetEquipIndex(-1, true, true);
    center->StartEventAction();
    Frames(1);
    EXPECT_EQ(popObj->ActiveSelf(), state == 2);
    if (dialogue->isDialogueOn) dialogue->DialogueOff();
    pop->PopOffNoSound();
    Frames(1);
  }
}

TEST_F(ToiletStoryTest, TheTissueSequenceSavesAfterTheHopAndUnlocksWhenTheBartenderIsIn) {
  Hold(0);
  man->StartEventAction();
  EXPECT_TRUE(HeroLocked("tissueThrowLock"));
  EXPECT_EQ(State(), 0);
  Seconds(0.25);
  EXPECT_EQ(State(), 1);  // saved right after the hop
  EXPECT_EQ(ItemManager::HeldItem(), nullptr);
  EXPECT_TRUE(club->toiletManGuestObj->ActiveSelf());
  bool sawWalkIn = false;
  for (int i = 0; i < 60 * 20 && HeroLocked("tissueThrowLock"); ++i) {
    Frame();
    if (wait->isMoving) sawWalkIn = true;
    if (HeroLocked("tissueThrowLock")) continue;
    EXPECT_FALSE(wait->isMoving);  // the lock goes only after the walk-in
  }
  EXPECT_TRUE(sawWalkIn);
  EXPECT_FALSE(AnyLock());
  EXPECT_FALSE(man->humanNpc->orderGroup->gameObject()->ActiveSelf());
  EXPECT_FALSE(wait->humanNpc->orderGroup->gameObject()->ActiveSelf());
  EXPECT_TRUE(sleeper->humanNpc->orderGroup->gameObject()->ActiveSelf());
  EXPECT_TRUE(sleeper->isSleepTrying);
  EXPECT_FALSE(stall->isOpenSaver.GetValue());  // the story's door motions are not saved
}

TEST_F(ToiletStoryTest, ASplashDuringTheDozeStopsItAndTheInputComesBackBeforeTheLastWalk) {
  club->SetToiletRoomState(StageClub::ToiletRoomState::Bartender);
  club->StateSetInit();
  sleeper->PlaySleepTry();
  Seconds(0.5);
  EXPECT_FALSE(sleeper->isSleep);
  Hold(1);
  center->StartEventAction();  // the stall with the tong: the water sequence
  EXPECT_TRUE(HeroLocked("waterThrowLock"));
  Seconds(0.25);
  EXPECT_EQ(State(), 2);
  EXPECT_TRUE(stall->isOpenSaver.GetValue());
  Seconds(1.0);
  EXPECT_FALSE(sleeper->isSleepTrying);  // the doze was stopped
  Seconds(5.0);
  EXPECT_FALSE(sleeper->isSleep);  // and never reached its second "zZOnce"
  for (int i = 0; i < 60 * 20 && HeroLocked("waterThrowLock"); ++i) Frame();
  EXPECT_FALSE(AnyLock());
  EXPECT_TRUE(sleeper->humanNpc->orderGroup->gameObject()->ActiveSelf());  // still walking out
  Seconds(5);
  EXPECT_FALSE(sleeper->humanNpc->orderGroup->gameObject()->ActiveSelf());
}

// The cold water on the man or his stall was refused with the plain
// description (read as "no water here"): it gets its own line. Then the
// bartender going in and the splash each say what happened.
TEST_F(ToiletStoryTest, TheWaterTooEarlyTheBartenderGoingInAndTheSplashEachGetALine) {
  man->waterRefusedDialogue = Lines({"not for him"});
  man->bartenderInDialogue = Lines({"he went in"});
  sleeper->wokenDialogue = Lines({"he woke"});
  struct Case {
    int held;  // -1 none, 0 tissue, 1 filled tong
    bool onStall;
    const char* said;
  };
  for (Case c : {Case{1, true, "not for him"}, Case{1, false, "not for him"}, Case{-1, true, "occupied"}, Case{-1, false, "paper"}}) {
    SCOPED_TRACE(std::string(c.onStall ? "stall" : "man") + " holding " + std::to_string(c.held));
    if (c.held >= 0) Hold(c.held);
    else items->SetEquipIndex(-1, true, true);
    if (c.onStall) center->StartEventAction();
    else man->StartEventAction();
    Frames(1);
    EXPECT_EQ(SaidLine(), c.said);
    EXPECT_FALSE(AnyLock());
    EXPECT_EQ(State(), 0);
    ForgetLine();
  }
  EXPECT_TRUE(items->ContainsItem(Kind(1))) << "the water stays in the bag";
  Hold(0);
  man->StartEventAction();
  bool saidIn = false;
  for (int i = 0; i < 60 * 30 && !saidIn; ++i) {
    Frame();
    if (dialogue->isDialogueOn && SaidLine() == "he went in") saidIn = true;
    else if (dialogue->isDialogueOn) dialogue->DialogueOff();
  }
  ASSERT_TRUE(saidIn);
  EXPECT_TRUE(sleeper->humanNpc->orderGroup->gameObject()->ActiveSelf()) << "said once he is in";
  ForgetLine();
  Hold(1);
  center->StartEventAction();
  bool saidWoke = false;
  for (int i = 0; i < 60 * 30 && !saidWoke; ++i) {
    Frame();
    if (dialogue->isDialogueOn && SaidLine() == "he woke") saidWoke = true;
  }
  ASSERT_TRUE(saidWoke);
  EXPECT_FALSE(sleeper->humanNpc->orderGroup->gameObject()->ActiveSelf()) << "said once he has gone";
  EXPECT_EQ(State(), 2);
}

// The splash answers at once: its line shows as the water hits, while he still
// sits in the stall, on the lock the dialogue box stands over (so it can be
// closed), and the line of where he went follows once he has gone.
TEST_F(ToiletStoryTest, TheSplashIsAnsweredAsTheWaterHitsAndCanBeClosedWhileHeClimbsDown) {
  sleeper->splashDialogue = Lines({"splash"});
  sleeper->wokenDialogue = Lines({"he woke"});
  club->SetToiletRoomState(StageClub::ToiletRoomState::Bartender);
  club->StateSetInit();
  Hold(1);
  center->StartEventAction();
  double at = -1;
  for (int i = 0; i < 60 * 5 && at < 0; ++i) {
    Frame();
    if (dialogue->isDialogueOn && SaidLine() == "splash") at = i / 60.0;
  }
  ASSERT_GE(at, 0) << "no line at the splash";
  EXPECT_LT(at, 2.0);
  EXPECT_TRUE(sleeper->humanNpc->orderGroup->gameObject()->ActiveSelf());
  EXPECT_FALSE(ui->allLockReason.IsLock()) << "the box would stand under the blocker";
  EXPECT_TRUE(ui->allLockReasonWD.IsLock());
  EXPECT_TRUE(HeroLocked("waterThrowLock"));
  dialogue->TouchThis();  // finish typing
  dialogue->TouchThis();  // close
  EXPECT_FALSE(dialogue->isDialogueOn);
  bool saidWoke = false;
  for (int i = 0; i < 60 * 30 && !saidWoke; ++i) {
    Frame();
    if (dialogue->isDialogueOn && SaidLine() == "he woke") saidWoke = true;
  }
  ASSERT_TRUE(saidWoke);
  EXPECT_FALSE(sleeper->humanNpc->orderGroup->gameObject()->ActiveSelf());
  ForgetLine();
  EXPECT_FALSE(AnyLock());
  EXPECT_FALSE(ui->allLockReasonWD.IsLock());
}

}  // namespace
