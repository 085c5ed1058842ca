// The store's customer loop: what each saved state shows at a start, serving
// with the wait, a close or a tap, the door's event by state, the first
// arrival (column and push), the change of customers by the hero's row, the
// rice-ball stack unsolving, the dish screws and the locks left free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/core/random.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/npc/HumanNpc.h"
#include "stage/popitems/ItemStackParent.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stages/street/PopEventDishScrew.h"
#include "stages/street/PopEventStoreSamgimStack.h"
#include "stages/street/PopEventTableDish.h"
#include "stages/street/StageStoreCustomerEventAction.h"
#include "stages/street/StageStoreCustomerHintPassChecker.h"
#include "stages/street/StageStoreCustomers.h"

namespace {

// CustomerLocked() asks for the hero's lock under this reason, so it must match the loop's own
// string letter by letter. Were it changed here alone, the EXPECT_FALSE checks on the lock would
// still pass and prove nothing.
constexpr const char* kLock = "customerAnimionPlayingStr";

// Progress lives in savers such as customerStateSaver, and the objects survive for the whole test.
// A test therefore jumps to a point of the story by writing a saver and calling Restart(), without
// playing the earlier steps.
class StoreCustomersTest : public StagePlayTestWorld {
 protected:
  // Wiring comes first and Start() last, because DoInit reads references between the loop, the
  // dish, the slot and the stack. A new part must be linked before that final call. With isReset
  // true this first start is a fresh one.
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
    waterCup = NewItem("WaterCup");
    hotDog = NewItem("HotHotDog");
    screwdriver = NewItem("Screwdriver");

    loop = MakeObj("Customers")->AddComponent<StageStoreCustomers>();
    pop = MakeObj("DishPop", nullptr, false)->AddComponent<PopEvent>();
    dish = pop->gameObject()->AddComponent<PopEventTableDish>();
    dish->myPopEvent = pop;
    dish->stageStoreCustomers = loop;
    dish->screwDriverItemInfo = screwdriver;
    dish->cupInWaterItem = waterCup;
    dish->hotHotdogItem = hotDog;
    // The object names double as keys of `parts`, so tests can look a child up by its name. A typo
    // in a later lookup would insert a null entry instead of failing to compile.
    for (const char* n : {"HintWater", "HintStack", "HintHotDog", "ItemSetter", "ItemStacker", "FieldStacker",
                          "Won500", "Won500Field", "Won30000", "Won30000Field", "TouchLocker"})
      parts[n] = MakeObj(n, pop->gameObject());
    dish->hintWater = parts["HintWater"];
    dish->hintStack = parts["HintStack"];
    dish->hintHotDog = parts["HintHotDog"];
    dish->itemSetter = parts["ItemSetter"];
    dish->itemStacker = parts["ItemStacker"];
    dish->fieldItemStacker = parts["FieldStacker"];
    dish->won500EventObj = parts["Won500"];
    dish->won500FieldObj = parts["Won500Field"];
    dish->won30000EventObj = parts["Won30000"];
    dish->won30000FieldObj = parts["Won30000Field"];
    dish->touchLockerObj = parts["TouchLocker"];
    dish->dishCoverTrf = MakeObj("Cover", pop->gameObject());

    slot = parts["ItemSetter"]->AddComponent<PopEventItemSetter>();
    slot->itemSetterName = "DishSlot";
    // The order gives the slot's indexes: 0 is the water cup and 1 the hot dog. The Tap case below
    // writes index 0 straight into onItemIndex and relies on it being the cup.
    for (ItemInformation* k : {waterCup, hotDog}) {
      PopEventItemSetter::SetItemInformation e;
      e.itemInformation = k;
      slot->setItemInformations.push_back(e);
    }
    // This listener is the link from the slot to the customers: a changed item calls
    // TouchLockerRenewal, which serves whoever is waiting. It holds an rt::Ref and tests it, so a
    // call that comes without a dish does nothing.
    rt::Ref<PopEventTableDish> d(dish);
    slot->itemChangeEvent.AddListener([d] {
      if (d) d->TouchLockerRenewal();
    });
    dish->popEventItemSetter = slot;

    stack = parts["ItemStacker"]->AddComponent<PopEventStoreSamgimStack>();
    stack->saveId = "StoreRiceBallStack";
    stack->passwordLength = 6;
    stack->passwordKindsLength = 6;
    // The first three kinds belong to pile 0 and the last three to pile 1, so pile 0 wants 1, 0, 4
    // and pile 1 wants 5, 3, 2.
    stack->staticPassword = {1, 0, 4, 5, 3, 2};
    stack->popEventTableDish = dish;
    // Two piles of three places must add up to the passwordLength of 6, and Stack() depends on the
    // same split.
    for (int p = 0; p < 2; ++p) {
      auto* pile = MakeObj("Pile" + std::to_string(p), parts["ItemStacker"])->AddComponent<ItemStackParent>();
      pile->id = "StorePile" + std::to_string(p);
      pile->stackLength = 3;
      stack->itemStackParents.emplace_back(pile);
      piles.push_back(pile);
    }
    dish->popEventStoreSamgimStack = stack;

    for (int i = 0; i < 4; ++i) {
      auto* s = MakeObj("Screw" + std::to_string(i), pop->gameObject())->AddComponent<PopEventDishScrew>();
      s->popEventTableDish = dish;
      // The index in the saver's name keeps the four screws apart. With one shared name, turning a
      // single screw would count for the others after a reload.
      s->isScrewOffSaver = BoolStageSaver("DishScrew" + std::to_string(i) + ".isScrewOff", false);
      dish->dishScrews.emplace_back(s);
      screws.push_back(s);
    }

    door = MakeObj("ExitDoor")->AddComponent<EventActionLockDoor>();
    door->isEventDoor = true;
    door->isClearDoor = true;
    door->isOpenSaver = BoolStageSaver("ExitDoor.isOpen", false);
    loop->lastDoor = door;
    loop->popEventTableDish = dish;
    // The order matters: customers[i] is the one who waits in state i + 1, so the water customer
    // at index 0 belongs to state 1 and the hot dog customer at index 2 to state 3.
    for (const char* n : {"Water", "Samgim", "HotDog"}) {
      rt::GameObject* body = MakeObj(std::string(n) + "Customer");
      auto* npc = body->AddComponent<HumanNpc>();
      auto* c = body->AddComponent<StageStoreCustomerEventAction>();
      c->humanNpc = npc;
      c->stageStoreCustomers = loop;
      c->myFieldMoneyObj = MakeObj(std::string(n) + "Money", nullptr, false);
      customers.push_back(c);
    }
    loop->waterCustomer = customers[0];
    loop->samgimCustomer = customers[1];
    loop->hotDogCustomer = customers[2];
    Start();
  }

  // A stage start in the order the scene lists them.
  void Start() {
    // Restart() runs this again on the same objects, so DoInit has to bring back what is shown
    // from the savers and cannot count on freshly built parts.
    door->DoInit();
    loop->DoInit();
    dish->DoInit();
    for (auto* s : screws) s->DoInit();
    slot->DoInit();
    for (auto* p : piles) p->DoInit();
    stack->DoInit();
  }
  // Imitates loading a save: with isReset false the savers keep their values, and one frame passes
  // before the second start. For a case that must begin from state 0, set isReset to true and call
  // Start() instead.
  void Restart() {
    gm->isReset = false;
    rt::World::Get().Frame(kDt);
    Start();
  }
  void HeroAt(rt::Vec2 p) { mover->gameObject()->transform.SetPosition({p.x, p.y, 0}); }
  rt::Vec2 BodyAt(int i) { return customers[i]->humanNpc->Position(); }
  bool Shown(int i) { return customers[i]->Body()->ActiveSelf(); }
  bool CustomerLocked() { return HeroLocked(kLock); }
  // Needs six kinds, with -1 for an empty place. Index 4, for example, lands in pile 1 at place 1.
  // Writing the savers does not tell the password anything, so the link call has to follow.
  void Stack(const std::vector<int>& kinds) {
    for (int i = 0; i < 6; ++i) piles[i / 3]->stackSavers[i % 3].SetValue(kinds[i]);
    stack->LinkPasswordWithStackParents();
  }
  // Plays a served customer's eating and leaving to the end (the animation
  // events of the eating call the second halves).
  void FinishEating(int state) {
    // `state` is the customer's state before serving, so 1 means the water drinker although the
    // saver already says 2. The two seconds cover the first half of the eating, and the long wait
    // at the end covers leaving and the next customer's walk in.
    Seconds(2);
    if (state == 1) loop->PlayWaterMukbangAnimation2();
    if (state == 2) {
      while (!loop->itemStackElements.empty()) loop->DestroyOneSamgim();
      loop->CheckSamgimEmptyAndPlayMukbang();
    }
    if (state == 3) loop->PlayHotDogMukbangAnimation2();
    Seconds(25);
  }

  ItemInformation* waterCup = nullptr;
  ItemInformation* hotDog = nullptr;
  ItemInformation* screwdriver = nullptr;
  StageStoreCustomers* loop = nullptr;
  PopEvent* pop = nullptr;
  PopEventTableDish* dish = nullptr;
  PopEventItemSetter* slot = nullptr;
  PopEventStoreSamgimStack* stack = nullptr;
  std::vector<ItemStackParent*> piles;
  std::vector<PopEventDishScrew*> screws;
  EventActionLockDoor* door = nullptr;
  std::vector<StageStoreCustomerEventAction*> customers;
  std::map<std::string, rt::GameObject*> parts;
};

TEST_F(StoreCustomersTest, EachSavedStateStartsWithItsCustomerAndDish) {
  struct Case {
    int state;
    int customer;  // shown at the wait spot, -1 none
    const char* hint;
    bool doorOpenForGood;
  } cases[] = {{0, -1, "HintWater", false}, {1, 0, "HintWater", false}, {2, 1, "HintStack", false},
               {3, 2, "HintHotDog", false}, {4, -1, "HintHotDog", true}};
  for (const Case& c : cases) {
    loop->customerStateSaver.SetValue(c.state);
    // State 4 opens the door for good and clears isEventDoor. Putting both back before each start
    // keeps the cases independent of their order in the table.
    door->isEventDoor = true;
    door->isOpenSaver.SetValue(false);
    Restart();
    // With -1 no index matches, so states 0 and 4 require all three customers to be hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(i), i == c.customer) << "state " << c.state << " customer " << i;
    if (c.customer >= 0) {
      EXPECT_EQ(BodyAt(c.customer).x, 216);
      EXPECT_EQ(BodyAt(c.customer).y, -36);
      EXPECT_EQ(customers[c.customer]->humanNpc->nowDir, Dir4::Left);
    }
    // Exactly one hint may show. State 0 already has the water hint although nobody has come in
    // yet, and state 4 keeps the hot dog's.
    for (const char* h : {"HintWater", "HintStack", "HintHotDog"})
      EXPECT_EQ(parts[h]->ActiveSelf(), std::string(h) == c.hint) << "state " << c.state << " " << h;
    // In state 2 the rice balls are served through the stack, so the single-item slot is hidden
    // for that state.
    EXPECT_EQ(parts["ItemSetter"]->ActiveSelf(), c.state != 2);
    EXPECT_EQ(door->IsOpen(), c.doorOpenForGood);
    EXPECT_EQ(door->isEventDoor, !c.doorOpenForGood);
  }
}

TEST_F(StoreCustomersTest, ServingSavesAtOnceAndEatsAfterWaitCloseOrTap) {
  enum How { Wait, Close, Tap };
  for (How how : {Wait, Close, Tap}) {
    gm->isReset = true;
    loop->customerStateSaver.SetValue(1);
    Restart();
    if (how != Tap) pop->PopOn();  // a customer is tapped in the room, with no close-up open
    // Writing the saver skips itemChangeEvent, so the cup lies on the dish while the state is
    // still 1. The tap on the customer then has to do the serving itself.
    if (how == Tap) {
      // Put in without the slot's event: nothing served yet, the customer is tapped.
      slot->onItemIndex.SetValue(0);
      customers[0]->StartEventAction();
    } else {
      // This goes through the slot's event, so the state moves from 1 to 2 within the call, before
      // any time has passed.
      slot->SetPopEventItem(waterCup);
      EXPECT_EQ(loop->GetNowCustomerState(), 2) << how;  // saved before the wait
      EXPECT_TRUE(parts["TouchLocker"]->ActiveSelf());
      EXPECT_TRUE(ui->pauseButtonLockReason.strings.count("waitClearLock"));
      // Together with the 0.8 seconds below this brackets the wait: eating must not have begun
      // after 0.5 seconds and must have begun after 1.3. A change to the wait's length has to stay
      // between the two.
      Seconds(0.5);
      EXPECT_FALSE(CustomerLocked()) << "no eating during the wait";
      if (how == Close) pop->PopOffNoSound();
      else Seconds(0.8);
    }
    EXPECT_TRUE(CustomerLocked()) << how;
    EXPECT_EQ(loop->GetNowCustomerState(), 2);
    // An index of -1 means an empty slot: the cup is used up when the eating starts, whichever way
    // it was started.
    EXPECT_EQ(slot->onItemIndex.GetValue(), -1);
    EXPECT_TRUE(dish->isWon500isOn.GetValue());
    EXPECT_TRUE(parts["Won500"]->ActiveSelf());
    EXPECT_TRUE(parts["HintStack"]->ActiveSelf());
    // The wait took the pause button's lock, and all three ways out of it must give that back.
    // Closing early is the easiest one to forget.
    EXPECT_TRUE(ui->pauseButtonLockReason.strings.empty()) << how;
    EXPECT_FALSE(pop->isOn) << how;
    FinishEating(1);
    EXPECT_FALSE(CustomerLocked()) << how;
    EXPECT_TRUE(mover->moveLockReason.strings.empty()) << how;
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_NEAR(BodyAt(1).x, 216, 0.01);
    EXPECT_NEAR(BodyAt(1).y, -36, 0.01);
  }
}

TEST_F(StoreCustomersTest, RestartDuringTheWaitFindsTheNextCustomerAndNoEatingAgain) {
  loop->customerStateSaver.SetValue(1);
  Restart();
  slot->SetPopEventItem(waterCup);
  Seconds(0.3);
  // The reload falls 0.3 seconds into the wait, before any eating. Since state 2 was saved at
  // serving, the second customer stands there and the money is already out, both in the close-up
  // and in the room.
  Restart();
  EXPECT_EQ(loop->GetNowCustomerState(), 2);
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(parts["Won500"]->ActiveSelf());
  EXPECT_TRUE(parts["Won500Field"]->ActiveSelf());
  Seconds(2);
  EXPECT_FALSE(CustomerLocked());
}

TEST_F(StoreCustomersTest, EachEatingRunsOncePerLoad) {
  loop->customerStateSaver.SetValue(1);
  Restart();
  loop->PlayWaterMukbangAnimation();
  // Putting the state back to 1 makes the second call look legal again, so only a guard that
  // remembers the first run can stop it. The state staying at 1 shows that the call did not
  // advance it.
  loop->customerStateSaver.SetValue(1);
  loop->PlayWaterMukbangAnimation();  // a second start in the same load does nothing
  EXPECT_EQ(loop->GetNowCustomerState(), 1);
  // Stepping back to an eaten customer is refused: the state does not fall behind.
  loop->customerStateSaver.SetValue(2);
  dish->RestoreAndPlayClearAnimation();
  EXPECT_EQ(loop->GetNowCustomerState(), 2);
}

TEST_F(StoreCustomersTest, TheDoorEventOnlyStartsTheFirstCustomerFromStateZero) {
  for (int state : {1, 2, 3}) {
    loop->customerStateSaver.SetValue(state);
    Restart();
    loop->PlayWaterCustomerOnAnimation();
    EXPECT_EQ(loop->GetNowCustomerState(), state);
    EXPECT_FALSE(CustomerLocked());
  }
  loop->customerStateSaver.SetValue(0);
  // The door is saved open beforehand so that the check below means something: starting the first
  // customer must save it shut straight away, not when the arrival has finished.
  door->isOpenSaver.SetValue(true);
  Restart();
  loop->PlayWaterCustomerOnAnimation();
  EXPECT_EQ(loop->GetNowCustomerState(), 1);
  EXPECT_FALSE(door->IsOpen());  // saved shut at once
  EXPECT_TRUE(CustomerLocked());
}

TEST_F(StoreCustomersTest, ArrivalColumnAndPushFollowTheHero) {
  struct Case {
    rt::Vec2 hero;
    float appearX;
  } cases[] = {{{108, 18}, 108}, {{126, 18}, 126}};
  for (const Case& c : cases) {
    // A fresh start is needed here because the previous case left the state at 1, from which the
    // door's event does nothing.
    gm->isReset = true;
    Start();
    HeroAt(c.hero);
    loop->PlayWaterCustomerOnAnimation();
    Seconds(1.35);  // the push has started
    EXPECT_NEAR(BodyAt(0).x, c.appearX, 0.01);
    EXPECT_NEAR(BodyAt(0).y, 41, 0.01);
    Seconds(0.6);
    // The customer pushes the hero 36 units down, so from y 18 he ends at -18.
    EXPECT_NEAR(mover->gameObject()->transform.Position().y, c.hero.y - 36, 0.01);
    Seconds(15);
    EXPECT_NEAR(BodyAt(0).x, 216, 0.01);
    EXPECT_NEAR(BodyAt(0).y, -36, 0.01);
    EXPECT_FALSE(CustomerLocked());
    EXPECT_FALSE(loop->lookCor.IsRunning());
  }
}

TEST_F(StoreCustomersTest, WaterCupOnTheDishBeforeTheDoorIsDrunkOnArrival) {
  slot->SetPopEventItem(waterCup);  // state 0: nothing served
  EXPECT_EQ(loop->GetNowCustomerState(), 0);
  HeroAt({126, 18});
  loop->PlayWaterCustomerOnAnimation();
  // Two steps are saved inside one call: the arrival takes the state from 0 to 1, and the cup
  // already lying there takes it on to 2. A reload during the walk in would lose neither.
  EXPECT_EQ(loop->GetNowCustomerState(), 2);
  Seconds(15);
  EXPECT_TRUE(CustomerLocked());  // drinking
  EXPECT_TRUE(dish->isWon500isOn.GetValue());
  FinishEating(1);
  EXPECT_FALSE(CustomerLocked());
  EXPECT_TRUE(Shown(1));
}

TEST_F(StoreCustomersTest, LeavingRouteFollowsTheHeroRow) {
  // `via` is a corner the leaving customer must pass and `notVia` one he must avoid. With the hero
  // at (216, -54) that spot is blocked and he goes by (216, -18); with the hero at (54, 0) he goes
  // by (216, -54).
  struct Case {
    rt::Vec2 hero;
    rt::Vec2 via, notVia;
  } cases[] = {{{216, -54}, {216, -18}, {216, -54}}, {{54, 0}, {216, -54}, {126, -18}}};
  for (const Case& c : cases) {
    gm->isReset = true;
    Start();
    loop->customerStateSaver.SetValue(1);
    Restart();
    HeroAt(c.hero);
    loop->PlayWaterMukbangAnimation();
    Seconds(2);
    loop->PlayWaterMukbangAnimation2();
    bool sawVia = false, sawNot = false;
    // Watches at most 1200 frames, and the loop ends early once the customer is hidden. A corner
    // counts when some frame finds him within half a unit on both axes, so a much faster walk
    // could step over it unseen.
    for (int f = 0; f < 60 * 20; ++f) {
      Frame();
      rt::Vec2 p = BodyAt(0);
      if (!Shown(0)) break;
      if (std::abs(p.x - c.via.x) < 0.5f && std::abs(p.y - c.via.y) < 0.5f) sawVia = true;
      if (std::abs(p.x - c.notVia.x) < 0.5f && std::abs(p.y - c.notVia.y) < 0.5f) sawNot = true;
    }
    EXPECT_TRUE(sawVia) << c.hero.x;
    EXPECT_FALSE(sawNot) << c.hero.x;
    Seconds(10);
    EXPECT_FALSE(CustomerLocked());
  }
}

TEST_F(StoreCustomersTest, StackServesOnlyWhileRightAndATakenPieceUnsolves) {
  loop->customerStateSaver.SetValue(2);
  Restart();
  Stack({1, 0, 4, 5, 3, -1});
  EXPECT_FALSE(stack->IsSolved());
  EXPECT_EQ(loop->GetNowCustomerState(), 2);
  // Wrong order: the girl says "...".
  Stack({0, 1, 4, 5, 3, 2});
  EXPECT_FALSE(stack->IsSolved());
  customers[1]->StartEventAction();
  EXPECT_FALSE(CustomerLocked());
  Seconds(1);
  // Right, but a piece taken off again before anything: still unsolved after.
  gm->isReset = false;
  dish->isWaitForClear = false;
  // Marks the stack solved by hand, then takes the top piece of pile 1 away. The solved flag must
  // follow the piles back to false, and setting the right piece again must serve and move the
  // state to 3.
  stack->solveSaver.SetValue(true);
  Stack({1, 0, 4, 5, 3, -1});
  EXPECT_FALSE(stack->IsSolved());
  Stack({1, 0, 4, 5, 3, 2});
  EXPECT_TRUE(stack->IsSolved());
  EXPECT_EQ(loop->GetNowCustomerState(), 3);
  EXPECT_TRUE(dish->isWon30000isOn.GetValue());
}

TEST_F(StoreCustomersTest, ScrewsNeedTheScrewdriverAndTheLastTakesItAway) {
  pop->PopOn();
  screws[0]->ClickThis();
  EXPECT_FALSE(screws[0]->IsOff());  // bare hands
  Hold(screwdriver);
  dish->screwedDialogue = DialogueSet2({DialougePiece(rt::LocalizedString("LocaleTable", "screwed"))});
  dish->ClickDishCover();
  // The cover jumps to its shake position within the tap and is back at the closed position 0.1
  // seconds later, so the two checks must stay on either side of that wait.
  EXPECT_EQ(dish->dishCoverTrf->transform.LocalPosition().y, dish->dishShakePosition.y);
  ASSERT_TRUE(ui->dialogueTextPanel->isDialogueOn) << "the shake says why";
  EXPECT_EQ(ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "screwed");
  ui->dialogueTextPanel->DialogueOff();
  Seconds(0.1);
  EXPECT_EQ(dish->dishCoverTrf->transform.LocalPosition().y, dish->dishClosePosition.y);
  // Three turned screws leave the screwdriver in the hand. It is taken away with the fourth, when
  // nothing is left to use it on.
  for (int i = 0; i < 3; ++i) screws[i]->ClickThis();
  EXPECT_EQ(items->GetEquipItemInformation(), screwdriver);
  screws[3]->ClickThis();
  EXPECT_TRUE(dish->CheckAllScrewOff());
  EXPECT_EQ(items->ItemCount(), 0);
  Seconds(1);
  for (auto* s : screws) EXPECT_FALSE(s->gameObject()->ActiveSelf());
  dish->ClickDishCover();
  EXPECT_TRUE(dish->isDishCoverOpen.GetValue());
  EXPECT_EQ(dish->dishCoverTrf->transform.LocalPosition().x, dish->dishOpenPosition.x);
  // No time passes after this start, so the missing screws and the open cover must come straight
  // from the savers, without replaying their animations.
  Restart();
  for (auto* s : screws) EXPECT_FALSE(s->gameObject()->ActiveSelf());
  EXPECT_EQ(dish->dishCoverTrf->transform.LocalPosition().x, dish->dishOpenPosition.x);
}

TEST_F(StoreCustomersTest, HintChecksFollowTheState) {
  auto* checker = MakeObj("Hints")->AddComponent<StageStoreCustomerHintPassChecker>();
  checker->stageStoreCustomers = loop;
  for (int state = 0; state <= 4; ++state) {
    loop->customerStateSaver.SetValue(state);
    // State() must be positive from state 1 on and not in state 0, where no customer has been
    // served or even seen.
    EXPECT_EQ(checker->State() > 0, state >= 1);
  }
}

TEST(StoreRiceBallStack, PilesMustDifferLevelByLevel) {
  // The first three kinds are one pile and the last three the other. {1, 2, 3, 1, 2, 3} gives two
  // equal piles and is refused, while {1, 2, 3, 1, 2, 4} passes because one differing level is
  // enough.
  struct Case {
    std::vector<int> answer;
    bool differ;
  } cases[] = {{{1, 0, 4, 5, 3, 2}, true}, {{1, 2, 3, 1, 2, 3}, false}, {{1, 2, 3, 1, 2, 4}, true}, {{0, 0, 0, 0, 0, 0}, false}};
  for (const Case& c : cases) EXPECT_EQ(PopEventStoreSamgimStack::PilesDiffer(c.answer), c.differ);
}

}  // namespace
