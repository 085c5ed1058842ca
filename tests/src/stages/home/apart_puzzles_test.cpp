// The family house's close-ups played part by part: the stove and toaster in
// every order of their steps, the knob cycle and its hum, dish throws and
// takes, the sleeper's wake-up with and without the hero beside, candles,
// desk mirrors and close-ups closed while something still moves.
#include <gtest/gtest.h>

#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "core/AudioSourcePool.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"
#include "stage/npc/HumanNpc.h"
#include "stage/popups/PopEventResetButton.h"
#include "engine/core/random.h"
#include "stages/home/ApartCandles.h"
#include "stages/home/ApartRules.h"
#include "stages/home/ApartComputer.h"
#include "stages/home/ApartDish.h"
#include "stages/home/ApartStove.h"
#include "stages/home/SleepNpcPuzzle.h"
#include "stages/home/Toaster.h"

namespace {

// Common base of the fixtures below. It puts the game in its fresh-start state, so a test that
// wants loaded values must clear gm->isReset itself before initialising again.
class ApartTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    // While this is true, DoInit begins from the savers' defaults. Tests set it to false and
    // initialise again to stand for a loaded stage that keeps its saved values.
    gm->isReset = true;
    // Audio sources for looping and pooled sounds.
    UseSoundPool();
  }

  // The pop-up's object is made inactive, so a close-up counts as closed until a test opens it.
  PopEvent* NewPop(const std::string& name) {
    rt::GameObject* go = MakeObj(name, nullptr, false);
    return go->AddComponent<PopEvent>();
  }
};

// ---------- stove ----------

class StoveTest : public ApartTest {
 protected:
  // Wires the stove close-up and the knob close-up by hand, joined through the knobs, which point
  // at both. Nothing is initialised here: a test calls Start() when its savers and flags are
  // ready.
  void SetUp() override {
    ApartTest::SetUp();
    pan = NewItem("Pan");
    egg = NewItem("Egg");
    fried = NewItem("FriedEgg");
    stovePop = NewPop("StovePop");
    burner = stovePop->gameObject()->AddComponent<PopEventApartBurner>();
    burner->frypanItem = pan;
    burner->eggItem = egg;
    burner->fryEggItem = fried;
    burner->eggEventObj = MakeObj("Egg", stovePop->gameObject(), false);
    knobPop = NewPop("KnobPop");
    puzzle = knobPop->gameObject()->AddComponent<PopEventApartBunrnerPuzzle>();
    puzzle->saveId = "Knobs";
    puzzle->passwordLength = 3;
    puzzle->passwordKindsLength = 3;
    // Slots count from zero and sit one below the knob's level: level 1 is slot 0, level 3 is slot
    // 2. An unlit knob is -1, so the defaults match no digit of this answer.
    puzzle->staticPassword = {1, 0, 2};
    puzzle->defaultPassword = {-1, -1, -1};
    puzzle->myPopEvent = knobPop;
    // One volume per lit level, picked by slot. The highest lit knob sets the hum, so levels 1 and
    // 3 together give 0.9, not a sum.
    puzzle->soundLevels = {0.2f, 0.5f, 0.9f};
    puzzle->burnLoopSound = Clip("test/hum");
    puzzle->stickOnOfferObj = MakeObj("Stick", knobPop->gameObject(), false);
    // Three lights per knob give the levels 0 to 3. The knob's place in the vector equals its
    // password index, which lets tests use one number for both knobs and passwordSavers.
    for (int i = 0; i < 3; ++i) {
      auto* k = MakeObj("Knob" + std::to_string(i), knobPop->gameObject())->AddComponent<ApartBurnerStone>();
      k->burnerPartLevelSaver = IntStageSaver("knob" + std::to_string(i), 0);
      for (int l = 0; l < 3; ++l) k->leds.emplace_back(MakeObj("Led", k->gameObject(), false));
      k->fieldFireObj = MakeObj("Fire", nullptr, false);
      k->popEventApartBurner = burner;
      k->popEventApartBunrnerPuzzle = puzzle;
      k->myPasswordIndex = i;
      knobs.push_back(k);
    }
    // Frying looks at this knob alone; the flames of the other two never cook the egg.
    burner->centerBurner = knobs[1];
  }
  // May run several times in one test: with gm->isReset true it wipes the stove back to its
  // defaults, with false it restores what was saved.
  void Start() {
    burner->DoInit();
    for (auto* k : knobs) k->DoInit();
    puzzle->DoInit();
  }
  // Plays one player action per letter, so a string spells out an order of steps. The item is put
  // in hand first because both click handlers act only on the right held item.
  void Step(char c) {
    switch (c) {
      case 'p': Hold(pan); burner->ClickToFrypanOn(); break;
      case 'e': Hold(egg); burner->ClickToEggDrop(); break;
      case 'c': knobs[1]->PlusNowLevel(); break;  // the centre burner
      case 'o': knobs[0]->PlusNowLevel(); break;  // another one
    }
  }
  ItemInformation *pan, *egg, *fried;
  PopEvent *stovePop, *knobPop;
  PopEventApartBurner* burner;
  PopEventApartBunrnerPuzzle* puzzle;
  std::vector<ApartBurnerStone*> knobs;
};

// Pan, egg and centre flame may arrive in any order, and whichever comes last starts the frying.
// In "pce" that is the egg, in "pec" the knob. In "peo" the lit knob is not the centre one, so the
// egg stays raw.
TEST_F(StoveTest, TheEggFriesInEveryOrderOnceThePanEggAndCentreFlameMeet) {
  struct Case {
    const char* steps;
    bool fried;
  } cases[] = {
      {"pec", true},  {"pce", true},   {"cpe", true}, {"peo", false}, {"pe", false},
      {"pec", true},  {"peoc", true},  {"pcce", true},  // centre at level 2 still fries
      {"pccce", true},                                // the centre at its top level
      {"pcccce", false},                              // 1, 2, 3, then off again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // The cases share one fixture. Without this, the fried egg won by "cpe" would still be in the
    // inventory when "peo" checks that there is none.
    items->ClearItems();
    gm->isReset = true;
    Start();
    for (const char* s = c.steps; *s; ++s) Step(*s);
    EXPECT_EQ(burner->eggBakedSaver.GetValue(), c.fried);
    // The fried egg is in the inventory, and saved, from the moment frying starts.
    EXPECT_EQ(Has(fried), c.fried);
    // Longer than the 1.5 s frying show, so the hero's lock must be released and the egg object
    // settled by now.
    Seconds(2);
    EXPECT_FALSE(HeroLocked("eggBakeLock"));
    // The egg in the pan goes once it has fried; an unfried one waits there.
    EXPECT_EQ(burner->eggEventObj->ActiveSelf(), !c.fried);
  }
}

TEST_F(StoveTest, AnyKnobCompletesAWaitingEggWhenTheCentreIsLit) {
  Start();
  Step('c');
  EXPECT_EQ(burner->eggBakedSaver.GetValue(), false);
  Step('p');
  // The egg arrives with the centre lit: it fries at once.
  Step('e');
  EXPECT_TRUE(Has(fried));
  EXPECT_TRUE(HeroLocked("eggBakeLock"));
  // Just past the 1.5 s show, during which the hero is held.
  Seconds(1.6);
  EXPECT_FALSE(HeroLocked("eggBakeLock"));
  // Saved before the 1.5 s show: a restart keeps it.
  gm->isReset = false;
  Start();
  EXPECT_TRUE(burner->eggBakedSaver.GetValue());
  EXPECT_FALSE(burner->eggEventObj->ActiveSelf());
}

// A click with the wrong item must neither set the saver nor use the item up: the egg stays in
// hand and the pan stays in the inventory.
TEST_F(StoveTest, WrongItemsChangeNothing) {
  Start();
  Hold(egg);
  burner->ClickToFrypanOn();
  EXPECT_FALSE(burner->frypanOnSaver.GetValue());
  EXPECT_EQ(items->GetEquipItemInformation(), egg);
  Hold(pan);
  burner->ClickToEggDrop();
  EXPECT_FALSE(burner->eggOnSaver.GetValue());
  EXPECT_TRUE(Has(pan));
}

TEST_F(StoveTest, KnobsCycleWithTheirCodeSlotsAndTheHumLivesOnlyWhileOpen) {
  Start();
  ui->PopOn(knobPop);
  // No knob is lit yet, so opening the close-up starts no hum.
  knobPop->staticOpenAction.Invoke();
  EXPECT_FALSE(puzzle->isSoundOn);
  struct Step {
    int knob;
    int level, slot;
    float volume;  // 0 = no hum
  } steps[] = {
      {0, 1, 0, 0.2f}, {2, 1, 0, 0.2f}, {2, 2, 1, 0.5f}, {2, 3, 2, 0.9f},
      {2, 0, -1, 0.2f},  // past the top: off, and the hum drops to the highest left
      {0, 2, 1, 0.5f}, {0, 3, 2, 0.9f}, {0, 0, -1, 0},
  };
  // The steps build on each other. Knob 0 stays at level 1 while knob 2 climbs to 3 and wraps to
  // off, which is why the hum falls back to 0.2 and not to silence. Silence comes only when knob 0
  // wraps as well.
  for (const Step& s : steps) {
    knobs[s.knob]->PlusNowLevel();
    EXPECT_EQ(knobs[s.knob]->Level(), s.level);
    EXPECT_EQ(puzzle->passwordSavers[s.knob].GetValue(), s.slot);
    int lit = 0;
    for (auto& led : knobs[s.knob]->leds) lit += led->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(lit, s.level);
    EXPECT_EQ(knobs[s.knob]->fieldFireObj->ActiveSelf(), s.level != 0);
    EXPECT_NEAR(puzzle->HumVolume(), s.volume, 1e-5);
  }
  // The table above leaves all knobs off. One must be lit again, or the check that closing stops
  // the hum would have nothing to stop.
  knobs[1]->PlusNowLevel();
  EXPECT_TRUE(puzzle->isSoundOn);
  ui->PopOff(knobPop);
  EXPECT_FALSE(puzzle->isSoundOn);
  // Closed: a knob turned from elsewhere (a restart's start) makes no hum.
  puzzle->SetBurnLoopSound();
  EXPECT_FALSE(puzzle->isSoundOn);
  // The knob kept its level while the close-up was shut, so reopening brings the hum back without
  // another turn.
  knobPop->PopOn();
  EXPECT_TRUE(puzzle->isSoundOn);
}

TEST_F(StoveTest, TheRightLevelsDropTheStickOnce) {
  Start();
  // Answer {1, 0, 2}: levels 2, 1, 3.
  for (int i = 0; i < 2; ++i) knobs[0]->PlusNowLevel();
  knobs[1]->PlusNowLevel();
  // Two digits are right but knob 2 is still off, at slot -1.
  EXPECT_FALSE(puzzle->IsSolved());
  // Knob 2 passes slots 0 and 1 before reaching 2. The last turn solves the puzzle by itself, with
  // no confirming click.
  for (int i = 0; i < 3; ++i) knobs[2]->PlusNowLevel();
  EXPECT_TRUE(puzzle->IsSolved());
  EXPECT_TRUE(puzzle->stickOnOfferObj->ActiveSelf());
}

// ---------- TV and bear ----------

TEST_F(StoveTest, TheTvNeedsTheRemoteAndTheBearKeepsItsShoes) {
  ItemInformation* remote = NewItem("Remote");
  ItemInformation* shoes = NewItem("Shoes");
  auto* tv = MakeObj("Tv")->AddComponent<PopEventApartTv>();
  tv->remoconItemInfo = remote;
  tv->remoconObj = MakeObj("Remote", tv->gameObject(), false);
  tv->ledObj = MakeObj("Led", tv->gameObject(), false);
  tv->powerButtonObj = MakeObj("Power", tv->gameObject(), false);
  tv->DoInit();
  // Without the remote the switch does nothing, and the power button stays hidden.
  tv->SwitchTvState();
  EXPECT_FALSE(tv->tvOnSaver.GetValue());
  EXPECT_FALSE(tv->powerButtonObj->ActiveSelf());
  Hold(remote);
  // Handing over the remote uses it up and reveals the power button; from then on the same switch
  // call works.
  tv->CheckRemocon();
  EXPECT_TRUE(tv->powerButtonObj->ActiveSelf());
  EXPECT_FALSE(Has(remote));
  tv->SwitchTvState();
  EXPECT_TRUE(tv->ledObj->ActiveSelf());

  auto* bear = MakeObj("Bear")->AddComponent<PopEventBear>();
  bear->shoesItem = shoes;
  bear->footsObj = MakeObj("Feet", bear->gameObject());
  bear->shoesObj = MakeObj("Shoes", bear->gameObject(), false);
  bear->remoteControllerOnOffer = MakeObj("Offer", bear->gameObject(), false);
  bear->DoInit();
  bear->ClickFeet();  // no shoes in hand: a wiggle
  EXPECT_TRUE(bear->playingFootAni);
  bear->ClickFeet();  // again during the wiggle: not restarted, still playing
  Seconds(0.25);
  EXPECT_FALSE(bear->playingFootAni);
  Hold(shoes);
  bear->ClickFeet();
  EXPECT_TRUE(bear->shoesObj->ActiveSelf());
  EXPECT_TRUE(bear->remoteControllerOnOffer->ActiveSelf());
  // A loaded stage puts the shoes and the remote back.
  bear->shoesObj->SetActive(false);
  // Both objects are hidden by hand, so that seeing them again after DoInit proves they were
  // restored from the save and not merely left on.
  bear->remoteControllerOnOffer->SetActive(false);
  gm->isReset = false;
  bear->DoInit();
  EXPECT_TRUE(bear->shoesObj->ActiveSelf());
  EXPECT_TRUE(bear->remoteControllerOnOffer->ActiveSelf());
  EXPECT_FALSE(bear->footsObj->ActiveSelf());
}

// ---------- computer ----------

TEST_F(ApartTest, TheComputerCodeCountsTheCushionsAndBuysThePanOnce) {
  // Each wheel must show how many cushions have the colour of the same index. The answers are
  // given here as saver defaults and agree with the colours listed below.
  auto* pc = MakeObj("Pc")->AddComponent<PopEventApartPC>();
  std::vector<int> colours = {0, 1, 1, 2, 0, 1, 2, 0, 1};  // counts 3, 4, 2
  for (int k = 0; k < 9; ++k) pc->cushionColorSavers.emplace_back("Cushion" + std::to_string(k), colours[k]);
  int counts[] = {3, 4, 2};
  for (int c = 0; c < 3; ++c) {
    pc->answerSavers.emplace_back("Answer" + std::to_string(c), counts[c]);
    pc->cushionInformations.emplace_back();
  }
  for (int w = 0; w < 3; ++w) pc->inputSavers.emplace_back("Wheel" + std::to_string(w), 0);
  pc->shoppingWindowTrf = MakeObj("Shop", pc->gameObject(), false);
  pc->giftBoxFieldObj = MakeObj("Gift", nullptr, false);
  pc->DoInit();
  auto turn = [&](int wheel, int times) {
    for (int i = 0; i < times; ++i) pc->ClickWheel(wheel);
  };
  turn(0, 3);
  turn(1, 14);  // past 9 back to 0, then on to 4
  EXPECT_EQ(pc->inputSavers[1].GetValue(), 4);
  EXPECT_FALSE(pc->isPasswordSolve.GetValue());
  // The third wheel reaching 2 completes 3, 4, 2, and the code is accepted on that tap.
  turn(2, 2);
  EXPECT_TRUE(pc->isPasswordSolve.GetValue());
  Seconds(0.5);
  EXPECT_TRUE(pc->shoppingWindowTrf->ActiveSelf());
  turn(2, 1);  // solved: the wheels ignore taps
  EXPECT_EQ(pc->inputSavers[2].GetValue(), 2);
  pc->ClickBuyButton();
  EXPECT_TRUE(pc->giftBoxFieldObj->ActiveSelf());
  EXPECT_TRUE(pc->isFrypanBought.GetValue());
  // Hidden by hand so that a second purchase would show: if the button delivered again, the box
  // would reappear.
  pc->giftBoxFieldObj->SetActive(false);
  pc->ClickBuyButton();  // again: only the dialogue
  EXPECT_FALSE(pc->giftBoxFieldObj->ActiveSelf());
}

// In speed-run mode DoInit draws new cushion colours and must rewrite the answers to match. All
// colours and answers start at 0, which would count as 9, 0, 0, 0, so stale answers could not
// pass.
TEST_F(ApartTest, SpeedRunCushionsAreRedrawnAndTheDigitsFollow) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  // A fixed seed keeps the draw the same on each run.
  rt::Random random(11);
  InputArrayPassword::SetDrawRandom(&random);
  auto* pc = MakeObj("Pc")->AddComponent<PopEventApartPC>();
  for (int k = 0; k < 9; ++k) pc->cushionColorSavers.emplace_back("Cushion" + std::to_string(k), 0);
  for (int c = 0; c < 4; ++c) {
    pc->answerSavers.emplace_back("Answer" + std::to_string(c), 0);
    pc->inputSavers.emplace_back("Wheel" + std::to_string(c), 0);
    pc->cushionInformations.emplace_back();
  }
  pc->DoInit();
  std::vector<int> counts(4, 0);
  for (auto& s : pc->cushionColorSavers) ++counts[s.GetValue()];
  for (int c = 0; c < 4; ++c) EXPECT_EQ(pc->answerSavers[c].GetValue(), counts[c]);
  EXPECT_TRUE(apart::CushionCountsAccepted(counts));
  // The generator is a local variable handed over by address, so the pointer must be cleared
  // before the test returns or later draws would use a dead object.
  InputArrayPassword::SetDrawRandom(nullptr);
}

// ---------- toaster ----------

class ToasterTest : public ApartTest {
 protected:
  // Builds the worktop, socket, close-up, slice and toaster with the links between them. The
  // toaster starts off the table, so the socket has nothing to plug in until OnTable(true) lists
  // it in the ground space.
  void SetUp() override {
    ApartTest::SetUp();
    bread = NewItem("Bread");
    toast = NewItem("Toast");
    table = MakeObj("Table")->AddComponent<BuildObject>();
    space = table->gameObject()->AddComponent<GroundSpace>();
    table->myGroundSpace = space;
    socket = MakeObj("Socket")->AddComponent<PopEventPowerSocket>();
    socket->burnTable = table;
    socket->bakedBread = toast;
    socket->plugRen = MakeObj("Plug", socket->gameObject())->AddComponent<rt::SpriteRenderer>();
    pop = NewPop("ToasterPop");
    closeUp = pop->gameObject()->AddComponent<PopEventToaster>();
    closeUp->myPopEvent = pop;
    closeUp->breadItem = bread;
    closeUp->bakedBreadItem = toast;
    closeUp->popEventPowerSocket = socket;
    closeUp->dragButtonBody = MakeObj("Lever", pop->gameObject());
    closeUp->breadTrf = MakeObj("BreadPos", pop->gameObject());
    slice = MakeObj("Slice", closeUp->breadTrf.Get(), false)->AddComponent<PopEventBread>();
    slice->popEventToaster = closeUp;
    closeUp->popEventBread = slice;
    socket->popEventToaster = closeUp;
    toasterObj = MakeObj("Toaster");
    toasterBo = toasterObj->AddComponent<BuildObject>();
    toaster = toasterObj->AddComponent<Toaster>();
    toasterBo->myIdObject = toaster;
    toaster->popEventPowerSocket = socket;
    toaster->popEventToaster = closeUp;
    toaster->breadRen = MakeObj("SlotPic", toasterObj, false)->AddComponent<rt::SpriteRenderer>();
    toaster->myIdNumber = 7;
    // The id must be set before this call, because the plug's saver belongs to the id.
    toaster->SetSavers();
    toaster->SaveDefault();
  }
  void Start() {
    closeUp->DoInit();
    slice->DoInit();
    socket->DoInit();
  }
  // Stands in for building on the worktop: the list is emptied first so that the toaster is never
  // entered twice, then Init lets the toaster take up its new situation.
  void OnTable(bool on) {
    space->buildObjects.clear();
    if (on) space->buildObjects.push_back({rt::Ref<BuildObject>(toasterBo), {0, 0}});
    toaster->Init();
  }
  // One letter per action: toaster onto the table, plug, bread, lever down, release button.
  void Step(char c) {
    switch (c) {
      case 't': OnTable(true); break;
      case 'p': socket->ClickEvent(); break;
      case 'b': Hold(bread); closeUp->ClickBackGround(); break;
      case 'l': closeUp->ClickDragButton(); break;
      case 'u': closeUp->ClickRocketButton(); break;
    }
    // Gives a moving lever time to arrive before the next action.
    Seconds(0.5);
  }
  ItemInformation *bread, *toast;
  BuildObject* table;
  GroundSpace* space;
  PopEventPowerSocket* socket;
  PopEvent* pop;
  PopEventToaster* closeUp;
  PopEventBread* slice;
  rt::GameObject* toasterObj;
  BuildObject* toasterBo;
  Toaster* toaster;
};

// Toaster, plug, bread and lowered lever are all needed, and the last to arrive does the toasting.
// In "lbtp" the lever is down on an unplugged toaster until the plug finishes the set.
TEST_F(ToasterTest, TheBreadToastsOnlyWhenAllFourMeetInAnyOrder) {
  struct Case {
    const char* steps;
    bool toasted;
  } cases[] = {
      {"tpbl", true}, {"tplb", true},  {"tlbp", true}, {"lbtp", true}, {"btpl", true},
      {"tbl", false},                  // never plugged
      {"pbl", false},                  // no toaster on the table: the socket does nothing
      {"tpb", false},                  // lever never down
      {"tplub", false},                // the lever went up again before the bread
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    items->ClearItems();
    gm->isReset = true;
    OnTable(false);
    // The plug is kept with the toaster's id, and Start() does not initialise the toaster.
    // Unplugging by hand stops "tbl" from inheriting the plug of the case before it.
    toaster->SetPlugInActive(false);
    Start();
    for (const char* s = c.steps; *s; ++s) Step(*s);
    EXPECT_EQ(slice->IsBaked(), c.toasted);
  }
}

TEST_F(ToasterTest, TakingTheToastOutClearsTheToastedFlag) {
  Start();
  for (char c : std::string("tpbl")) Step(c);
  ASSERT_TRUE(slice->IsBaked());
  slice->ClickThis();  // lever down: stays
  EXPECT_TRUE(slice->IsOn());
  // The slice can be taken only with the lever up, so the release must come before the second
  // click.
  Step('u');
  slice->ClickThis();
  EXPECT_TRUE(Has(toast));
  EXPECT_FALSE(slice->IsOn());
  EXPECT_FALSE(slice->IsBaked());
  // The next slice goes in plain (and toasts only through the lever again).
  Hold(bread);
  closeUp->ClickBackGround();
  EXPECT_FALSE(slice->IsBaked());
}

// An empty worktop and a missing or wrong item each raise their own event, counted here. A tap on
// a slot that already holds bread raises none, so the counts must not move after the proper steps.
TEST_F(ToasterTest, TapsThatDoNothingStillAnswer) {
  int noToaster = 0, noBread = 0;
  socket->noToasterEvent.AddListener([&] { ++noToaster; });
  closeUp->noBreadEvent.AddListener([&] { ++noBread; });
  Start();
  socket->ClickEvent();  // nothing on the worktop
  closeUp->ClickBackGround();  // nothing in hand
  Hold(toast);
  closeUp->ClickBackGround();  // the wrong item
  EXPECT_EQ(noToaster, 1);
  EXPECT_EQ(noBread, 2);
  Step('t');
  Step('p');
  Step('b');
  closeUp->ClickBackGround();  // the slot is full: no line
  EXPECT_EQ(noToaster, 1);
  EXPECT_EQ(noBread, 2);
}

TEST_F(ToasterTest, TheReleaseButtonWithTheLeverUpOnlyClicks) {
  Start();
  closeUp->ClickRocketButton();
  EXPECT_FALSE(closeUp->IsLeverDown());
  // The expected count follows whether the test world has this clip at all; with no clip, no start
  // can be recorded.
  EXPECT_EQ(Starts(sm->colorButtonClip), sm->colorButtonClip ? 1 : 0);
}

TEST_F(ToasterTest, RemovingTheToasterDropsTheCloseUpsLinkAndThePlugIsKeptPerId) {
  Start();
  Step('t');
  Step('p');
  EXPECT_EQ(closeUp->myToaster.Get(), toaster);
  EXPECT_TRUE(toaster->isPlugOn.GetValue());
  toaster->RemoveCall();
  // The worktop list is emptied by the test, so that the Renewal below finds no toaster and hides
  // the plug picture.
  space->buildObjects.clear();
  EXPECT_EQ(closeUp->myToaster.Get(), nullptr);
  socket->Renewal();
  EXPECT_FALSE(socket->plugRen->gameObject()->ActiveSelf());
  // The same id brought back keeps its plug; another id starts unplugged.
  toaster->SetSavers();
  EXPECT_TRUE(toaster->isPlugOn.GetValue());
  // A new id needs SetSavers again to switch to its own saver, and SaveDefault to give that saver
  // its starting value.
  toaster->myIdNumber = 8;
  toaster->SetSavers();
  toaster->SaveDefault();
  EXPECT_FALSE(toaster->isPlugOn.GetValue());
}

// Closing during the lever's movement must finish the job, not freeze it halfway: the lever sits
// at its down position and the bread is toasted.
TEST_F(ToasterTest, ClosingTheCloseUpMidLeverPutsItAtItsEnd) {
  Start();
  for (char c : std::string("tpb")) Step(c);
  ui->PopOn(pop);
  closeUp->ClickDragButton();
  // Two frames leave the lever still on its way when the close-up shuts.
  Frames(2);
  ui->PopOff(pop);
  EXPECT_TRUE(slice->IsBaked());
  EXPECT_NEAR(closeUp->dragButtonBody->transform.LocalPosition().y, closeUp->dragButtonDownPosition.y, 1e-4);
}

}  // namespace
