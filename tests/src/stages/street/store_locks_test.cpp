// The store's code locks and devices: every speed-run acceptance rule, seeded
// draws (and bounded ones on data that cannot pass), unit prices and the won
// sign, the ramen entry, the water maker's orders and sounds, the microwave's
// heating and its pooled source.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../stage/StagePlayTestWorld.h"
#include "core/AudioSourcePool.h"
#include "core/SoundExtensions.h"
#include "engine/core/random.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stages/street/PopEventBarcodeScanner.h"
#include "stages/street/PopEventRamen.h"
#include "stages/street/PopEventSnackZone.h"
#include "stages/street/PopEventStoreConcent.h"
#include "stages/street/PopEventStoreMicrowave.h"
#include "stages/street/PopEventStoreSamgimStack.h"
#include "stages/street/PopEventStoreStain.h"
#include "stages/street/PopEventTongueCandy.h"
#include "stages/street/PopEventWaterMaker.h"
#include "stages/street/StoreCandyPassword.h"

namespace {

// The accepted rows have three different counts, none of them zero, and the refused rows each
// repeat a count. {0, 4, 4} has a zero as well as a repeat, so this table does not tell which of
// the two refuses it.
TEST(StoreLockRules, CandyCountsAcceptance) {
  struct Case {
    std::vector<int> counts;
    bool ok;
  } cases[] = {{{3, 3, 2}, false}, {{1, 1, 6}, false}, {{0, 4, 4}, false}, {{1, 3, 4}, true}, {{4, 1, 5}, true}};
  for (const Case& c : cases) EXPECT_EQ(StoreCandyPassword::AcceptCounts(c.counts), c.ok) << c.counts[0] << c.counts[1] << c.counts[2];
}

TEST(StoreLockRules, CandyDrawIsBoundedAndAccepted) {
  // A fixed seed makes a failing run come back the same way, while the fifty draws still differ
  // because they share one generator.
  rt::Random random(7);
  for (int run = 0; run < 50; ++run) {
    std::vector<int> colors = StoreCandyPassword::DrawColors(random, 10, 3);
    ASSERT_EQ(colors.size(), 10u);
    std::vector<int> counts(3, 0);
    // Uses the colour as an index, so DrawColors has to return values from 0 to 2 here.
    for (int c : colors) ++counts[c];
    EXPECT_TRUE(StoreCandyPassword::AcceptCounts(counts));
    // The candy buttons go from 9 back to 0, so a count of 10 could not be entered and the lock
    // would have no solution.
    for (int n : counts) EXPECT_LE(n, 9);
  }
  // Fewer candies than colours can never pass: the draw gives up instead of hanging.
  EXPECT_TRUE(StoreCandyPassword::DrawColors(random, 2, 3).empty());
}

// A digit stands for thousands of won and is divided by the number of pieces: digits {5, 6} with
// counts {2, 3} give 5000 / 2 = 2500 and 6000 / 3 = 2000.
TEST(StoreLockRules, SnackTotalsAcceptanceAndUnitPrices) {
  struct Case {
    std::vector<int> digits, counts;
    bool ok;
  } cases[] = {
      {{2, 3}, {2, 3}, false},           // every total below 4000
      {{4, 6}, {2, 3}, false},           // 2000 and 2000 a piece
      {{5, 6}, {2, 3}, true},            // 2500 and 2000
      {{5, 6, 2}, {2, 3, 4}, true},      // the chart's answer
      {{6, 6, 6}, {2, 3, 4}, false},     // all totals equal
      {{4, 6, 8}, {2, 3, 4}, false},     // every unit price a whole thousand
  };
  for (const Case& c : cases) EXPECT_EQ(PopEventSnackZone::AcceptTotals(c.digits, c.counts), c.ok);
  // 5000 / 3 is 1666.67 and the fraction is dropped, not rounded up.
  EXPECT_EQ(PopEventSnackZone::UnitPrice(5, 3), 1666);
  EXPECT_EQ(PopEventSnackZone::UnitPrice(2, 4), 500);
  // A count of zero gives a price of zero instead of a division by zero.
  EXPECT_EQ(PopEventSnackZone::UnitPrice(7, 0), 0);
  // The sign sits 6 units further right when the price has one digit less: at 9 for four digits
  // such as 2500 and at 15 for three such as 250.
  EXPECT_FLOAT_EQ(PopEventSnackZone::WonSignX(4), 9);
  EXPECT_FLOAT_EQ(PopEventSnackZone::WonSignX(3), 15);
}

// In both accepted ramen rows kind 0 comes twice and the other two differ. {0, 0, 1, 1} has two
// pairs and is refused, and so is {1, 1, 2, 3}, where the doubled kind is not 0.
TEST(StoreLockRules, RamenSocketAndStackAcceptance) {
  struct Case {
    std::vector<int> a;
    bool ok;
  } ramen[] = {{{0, 0, 1, 2}, true}, {{0, 0, 1, 1}, false}, {{0, 1, 0, 1}, false}, {{2, 0, 0, 3}, true}, {{1, 1, 2, 3}, false}};
  for (const Case& c : ramen) EXPECT_EQ(PopEventRamen::AcceptAnswer(c.a), c.ok);
  // The socket refuses an answer whose third and fourth values are both 0. {0, 0, 2, 0} passes
  // although it has three zeros, because its third value is 2.
  EXPECT_FALSE(PopEventStoreConcent::AcceptAnswer({1, 3, 0, 0}));
  EXPECT_TRUE(PopEventStoreConcent::AcceptAnswer({1, 3, 0, 2}));
  EXPECT_TRUE(PopEventStoreConcent::AcceptAnswer({0, 0, 2, 0}));
}

// Gives the locks a repeatable source of random numbers and adds helpers to read an answer or a
// spoken line. The device and stain fixtures below build on it.
class StoreLocksTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
    // The generator is handed over as a pointer to a member of this fixture and kept in static
    // state, so it has to be set before the first DoInit that draws.
    InputArrayPassword::SetDrawRandom(&seeded);
  }
  // Takes the pointer back. `seeded` dies with the fixture, and a later test that draws would
  // otherwise read a destroyed generator.
  void InputArrayPasswordReset() override { InputArrayPassword::SetDrawRandom(nullptr); }
  // Call it before DoInit, which is where the draw happens. A lock also needs its own
  // isResetRandom set, or it keeps staticPassword.
  void SpeedRun() {
    gm->playMode = GameManager::PlayMode::SpeedRun;
    gm->isReset = true;
  }
  // Reads the saved answer in position order, so it shows what a draw really stored and not what
  // was authored.
  std::vector<int> Answer(InputArrayPassword* p) {
    std::vector<int> v;
    for (auto& s : p->answerSavers) v.push_back(s.GetValue());
    return v;
  }
  rt::Random seeded{11};
  // Builds a line of one piece whose table entry is `key`. SaidAndClose() returns that entry, so
  // tests compare keys and do not depend on translated text.
  static DialogueSet2 Line(const char* key) {
    return DialogueSet2({DialougePiece(rt::LocalizedString("LocaleTable", key))});
  }
  // What the dialogue box says now ("" when shut); closes it for the next tap.
  std::string SaidAndClose() {
    // Looks at the first piece only, which is enough for lines built by Line(). Closing the box
    // afterwards matters: a line left open would be read again as the answer to the next tap.
    DialogueTextPanel* box = ui->dialogueTextPanel.Get();
    std::string said = box->isDialogueOn && !box->nowDialogueSet.dialougePieces.empty()
                           ? box->nowDialogueSet.dialougePieces[0].locale_str.entry
                           : "";
    box->DialogueOff();
    return said;
  }
};

TEST_F(StoreLocksTest, SeededSpeedRunDrawsPassTheirRules) {
  SpeedRun();
  auto* socket = MakeObj("Socket")->AddComponent<PopEventStoreConcent>();
  socket->saveId = "StoreSocket";
  socket->isResetRandom = true;
  socket->staticPassword = {1, 3, 0, 2};
  auto* ramen = MakeObj("Ramen")->AddComponent<PopEventRamen>();
  ramen->saveId = "StoreRamen";
  ramen->isResetRandom = true;
  // A valid ramen answer holds the same kind twice, as {2, 0, 0, 3} does, so its draw must allow
  // repeats, unlike the rice-ball stack's.
  ramen->isReduplication = true;
  ramen->minVarious = 2;
  ramen->staticPassword = {2, 0, 0, 3};
  auto* stack = MakeObj("Stack")->AddComponent<PopEventStoreSamgimStack>();
  stack->saveId = "StoreRiceBallStack";
  stack->passwordLength = 6;
  stack->passwordKindsLength = 6;
  stack->isResetRandom = true;
  stack->staticPassword = {1, 0, 4, 5, 3, 2};
  auto* snack = MakeObj("Snack")->AddComponent<PopEventSnackZone>();
  snack->saveId = "StoreSnack";
  snack->passwordLength = 3;
  snack->passwordKindsLength = 10;
  snack->isResetRandom = true;
  snack->staticPassword = {5, 6, 2};
  // Each entry is a number of pieces with the totals a draw may pick for it. The authored {5, 6,
  // 2} fits: 5000 for 2, 6000 for 3 and 2000 for 4.
  snack->snackPriceInformations = {{2, {4000, 5000, 7000, 9000}}, {3, {3000, 6000, 9000}}, {4, {2000, 4000, 6000, 8000}}};
  // isReset stays true, so DoInit draws again on each round while the shared generator moves on.
  // The rules are thus tried on thirty different points of one repeatable sequence.
  for (int run = 0; run < 30; ++run) {
    for (InputArrayPassword* p : std::vector<InputArrayPassword*>{socket, ramen, stack, snack}) p->DoInit();
    std::vector<int> s = Answer(socket);
    // Spells the socket's rule out by hand instead of calling AcceptAnswer, so a mistake in that
    // function would not hide itself here.
    EXPECT_FALSE(s[2] == 0 && s[3] == 0);
    EXPECT_TRUE(PopEventRamen::AcceptAnswer(Answer(ramen)));
    std::vector<int> k = Answer(stack);
    EXPECT_TRUE(PopEventStoreSamgimStack::PilesDiffer(k));
    // Sorts a copy because PilesDiffer needs the real order. The sorted kinds must be 0 to 5,
    // which rules out both repeats and gaps.
    std::vector<int> sorted = k;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));  // one of each kind: the shelves stock them
    // These counts repeat the first numbers of snackPriceInformations above and have to change
    // along with them.
    EXPECT_TRUE(PopEventSnackZone::AcceptTotals(Answer(snack), {2, 3, 4}));
  }
}

TEST_F(StoreLocksTest, DrawsOnDataThatCannotPassKeepTheAuthoredAnswer) {
  SpeedRun();
  auto* snack = MakeObj("Snack")->AddComponent<PopEventSnackZone>();
  snack->saveId = "StoreSnack";
  snack->passwordLength = 2;
  snack->passwordKindsLength = 10;
  snack->isResetRandom = true;
  // 5000 and 6000 are in neither list below, so finding {5, 6} afterwards proves that the draw
  // gave up and left the authored answer alone.
  snack->staticPassword = {5, 6};
  snack->snackPriceInformations = {{2, {1000, 3000}}, {3, {2000}}};  // every total below 4000
  snack->DoInit();
  EXPECT_EQ(Answer(snack), (std::vector<int>{5, 6}));

  auto* candy = MakeObj("Candy")->AddComponent<StoreCandyPassword>();
  for (int c = 0; c < 3; ++c) {
    // The second argument is the value a saver starts with, here 1, 2 and 3 for the answers and 0
    // and 1 for the colours further down. The checks at the end look for these same values.
    candy->answerSavers.emplace_back("StoreCandy.answer." + std::to_string(c), c + 1);
    candy->inputSavers.emplace_back("StoreCandy.input." + std::to_string(c), 0);
  }
  for (int i = 0; i < 2; ++i) {
    candy->candyColorSavers.emplace_back("StoreCandy.color." + std::to_string(i), i);
    candy->eventCandyRens.emplace_back(MakeObj("C" + std::to_string(i))->AddComponent<rt::SpriteRenderer>());
  }
  candy->DoInit();  // two candies, three colours: no draw can pass
  // Answers and colours belong together, since the player counts the candies to find the answer. A
  // failed draw must therefore leave both as they were, and one value of each is checked.
  EXPECT_EQ(candy->answerSavers[2].GetValue(), 3);
  EXPECT_EQ(candy->candyColorSavers[1].GetValue(), 1);
}

TEST_F(StoreLocksTest, CandyInputsWrapAndSolveOnTheRightCounts) {
  auto* candy = MakeObj("Candy")->AddComponent<StoreCandyPassword>();
  int answer[3] = {4, 1, 5};
  for (int c = 0; c < 3; ++c) {
    candy->answerSavers.emplace_back("StoreCandy.answer." + std::to_string(c), answer[c]);
    candy->inputSavers.emplace_back("StoreCandy.input." + std::to_string(c), 0);
  }
  candy->priceButtonObj = MakeObj("Price", nullptr, false);
  candy->qmObj = MakeObj("Qm");
  auto* cover = MakeObj("Cover")->AddComponent<StoreCandyCover>();
  cover->storeCandyPassword = candy;
  cover->shutDialogue = DialogueSet2({DialougePiece(rt::LocalizedString("LocaleTable", "coverShut"))});
  cover->upDialogue = DialogueSet2({DialougePiece(rt::LocalizedString("LocaleTable", "coverUp"))});
  // Closes the box before tapping, so the line it returns comes from this tap. Without that, a
  // line still open from earlier would pass for the cover's answer.
  auto coverSays = [&] {
    ui->dialogueTextPanel->DialogueOff();
    cover->ClickThis();
    EXPECT_TRUE(ui->dialogueTextPanel->isDialogueOn);
    return ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry;
  };
  candy->DoInit();
  EXPECT_EQ(coverSays(), "coverShut");
  // Ten presses lead from 0 up to 9 and back to 0. They also leave this input where it began, so
  // the loop below ends on exactly 4, 1 and 5.
  for (int i = 0; i < 10; ++i) candy->ClickButton(1);  // 9 goes back to 0
  EXPECT_EQ(candy->inputSavers[1].GetValue(), 0);
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < answer[c]; ++i) candy->ClickButton(c);
  EXPECT_TRUE(candy->isPasswordSolve.GetValue());
  EXPECT_TRUE(candy->priceButtonObj->ActiveSelf());
  EXPECT_FALSE(candy->qmObj->ActiveSelf());
  // An unsolved lock would go from 4 to 5 here. Once solved, the buttons are dead, so the price
  // cannot be lost again.
  candy->ClickButton(0);  // solved: nothing changes
  EXPECT_EQ(candy->inputSavers[0].GetValue(), 4);
  // Solving may hold the hero while the cover rises. After a second no reason for a move lock may
  // be left, or the hero would stay stuck.
  Seconds(1);
  EXPECT_TRUE(mover->moveLockReason.strings.empty());
  EXPECT_EQ(coverSays(), "coverUp") << "the risen cover answers a tap too";
  ui->dialogueTextPanel->DialogueOff();
}

TEST_F(StoreLocksTest, ScanningNeedsTheHeldScannerWithItsBatteryAndShowsTheUnitPrice) {
  ItemInformation* scanner = NewItem("BarcodeScanner");
  ItemInformation* battery = NewItem("Battery");
  auto* reader = MakeObj("ScannerPop")->AddComponent<PopEventBarcodeScanner>();
  reader->batteryItem = battery;
  reader->batteryObj = MakeObj("BatteryIn", reader->gameObject(), false);
  reader->emptyDialogue = Line("slotEmpty");
  reader->DoInit();
  auto* snack = MakeObj("Snack")->AddComponent<PopEventSnackZone>();
  snack->saveId = "StoreSnack";
  snack->passwordLength = 3;
  snack->passwordKindsLength = 10;
  // isResetRandom is left unset, so these digits stay the answer: 5000, 6000 and 1000 won.
  snack->staticPassword = {5, 6, 1};
  // Only the numbers of pieces are used, because nothing is drawn. That is why the lists of totals
  // can stay empty.
  snack->snackPriceInformations = {{2, {}}, {3, {}}, {4, {}}};
  snack->scannerItem = scanner;
  snack->popEventBarcodeScanner = reader;
  snack->noScannerDialogue = Line("noScanner");
  snack->noPowerDialogue = Line("noPower");
  snack->wonSymbolTrf = MakeObj("Won", snack->gameObject());
  // Five digit objects are more than the longest price here needs, so the count of shown digits
  // also proves that the spare ones stay dark.
  for (int k = 0; k < 5; ++k)
    snack->posLedDigitRens.emplace_back(MakeObj("Digit" + std::to_string(k), snack->gameObject(), false)
                                            ->AddComponent<rt::SpriteRenderer>());
  snack->DoInit();
  std::vector<PopEventStoreBarcode*> codes;
  for (int i = 0; i < 3; ++i) {
    auto* code = MakeObj("Barcode" + std::to_string(i), snack->gameObject())->AddComponent<PopEventStoreBarcode>();
    code->popEventSnackZone = snack;
    // The index picks both the digit and the number of pieces. Barcode 2 takes digit 1 and 4
    // pieces, which gives 1000 / 4 = 250.
    code->index = i;
    codes.push_back(code);
  }
  auto digitsShown = [&] {
    int n = 0;
    for (auto& r : snack->posLedDigitRens) n += r->gameObject()->ActiveSelf() ? 1 : 0;
    return n;
  };

  // Refused scans say why and leave the display dark.
  codes[0]->ClickThis();  // bare hands
  EXPECT_EQ(SaidAndClose(), "noScanner");
  Hold(battery);
  codes[0]->ClickThis();  // the wrong thing in hand
  EXPECT_EQ(SaidAndClose(), "noScanner");
  // The scanner joins the battery in the bag, at index 1 behind it. The equip calls below count on
  // this order.
  Hold(scanner);
  codes[0]->ClickThis();  // no battery yet
  EXPECT_EQ(SaidAndClose(), "noPower");
  EXPECT_EQ(digitsShown(), 0);
  // The battery is in the bag but not in the hand, and that is not enough: the slot stays empty
  // and says so.
  reader->ClickBatteryZone();  // the cover pressed with the scanner in hand
  EXPECT_EQ(SaidAndClose(), "slotEmpty");
  EXPECT_FALSE(reader->isBatteryOn.GetValue());
  items->SetEquipIndex(0, true, true);  // the battery again
  reader->ClickBatteryZone();
  EXPECT_TRUE(reader->isBatteryOn.GetValue());
  EXPECT_EQ(SaidAndClose(), "");
  ASSERT_EQ(items->ItemCount(), 1) << "the battery went in";
  // Putting the battery in used it up, so the scanner has moved from index 1 to 0.
  items->SetEquipIndex(0, true, true);  // the scanner

  // Unit prices: 5,000 for 2, 6,000 for 3, 1,000 for 4; the won sign after the digits.
  struct Case {
    int barcode;
    int price;
  } cases[] = {{0, 2500}, {1, 2000}, {2, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    codes[c.barcode]->ClickThis();
    EXPECT_EQ(SaidAndClose(), "");
    // The number of digits decides the layout: 2500 has four and 250 has three, so going from one
    // to the other must also hide a digit.
    int n = static_cast<int>(std::to_string(c.price).size());
    EXPECT_EQ(snack->GetOnePrice(c.barcode), c.price);
    EXPECT_EQ(digitsShown(), n);
    float sign = PopEventSnackZone::WonSignX(n);
    EXPECT_FLOAT_EQ(snack->wonSymbolTrf->transform.LocalPosition().x, sign);
    // Digits are set out backwards from the sign. For 2500 the sign is at 9 and the last digit at
    // 0; for 250 they are at 15 and 6.
    EXPECT_FLOAT_EQ(snack->posLedDigitRens[n - 1]->gameObject()->transform.LocalPosition().x, sign - 9.0f)
        << "the last digit sits just before the sign";
    Seconds(0.7);
  }
}

TEST_F(StoreLocksTest, RamenKeepsTheLastPressesAndForgetsThemOnClose) {
  auto* pop = MakeObj("RamenPop", nullptr, false)->AddComponent<PopEvent>();
  auto* ramen = pop->gameObject()->AddComponent<PopEventRamen>();
  ramen->saveId = "StoreRamen";
  ramen->myPopEvent = pop;
  ramen->staticPassword = {2, 0, 0, 3};
  // A cup's place in popEventRamenBooks is the value its press enters, so they must be added in
  // the order 0 to 3.
  for (int i = 0; i < 4; ++i) {
    auto* cup = MakeObj("Cup" + std::to_string(i), pop->gameObject())->AddComponent<PopEventRamenBook>();
    cup->popEventRamen = ramen;
    cup->openObj = MakeObj("Open" + std::to_string(i), cup->gameObject(), false);
    ramen->popEventRamenBooks.emplace_back(cup);
  }
  ramen->DoInit();
  pop->PopOn();
  // Four presses fill the lock with 1, 2, 0, 0, which is not the answer 2, 0, 0, 3.
  for (int v : {1, 2, 0, 0}) ramen->popEventRamenBooks[v]->ClickThis();
  EXPECT_FALSE(ramen->IsSolved());
  pop->PopOffNoSound();
  // Here the forgetting is proved, with -1 for an empty place. The second round could not show it,
  // since its last four presses would solve the lock even with old ones in front.
  for (auto& s : ramen->passwordSavers) EXPECT_EQ(s.GetValue(), -1);
  pop->PopOn();
  // The fifth press pushes the first one out: 1, 2, 0, 0, 3 becomes 2, 0, 0, 3, which is the
  // answer.
  for (int v : {1, 2, 0, 0, 3}) ramen->popEventRamenBooks[v]->ClickThis();  // five presses, the last four count
  EXPECT_TRUE(ramen->IsSolved());
  EXPECT_TRUE(ramen->popEventRamenBooks[3]->openObj->ActiveSelf());
}

// Adds the socket and the water maker. The socket is the shared power supply, which the microwave
// tests use too.
class StoreDevicesTest : public StoreLocksTest {
 protected:
  void SetUp() override {
    StoreLocksTest::SetUp();
    emptyCup = NewItem("EmptyCup");
    waterCup = NewItem("WaterCup");
    coldDog = NewItem("HotDog");
    hotDog = NewItem("HotHotDog");
    socket = MakeObj("Socket")->AddComponent<PopEventStoreConcent>();
    socket->saveId = "StoreSocket";
    socket->staticPassword = {1, 3, 0, 2};
    waterPop = MakeObj("WaterPop", nullptr, false)->AddComponent<PopEvent>();
    water = waterPop->gameObject()->AddComponent<PopEventWaterMaker>();
    water->myPopEvent = waterPop;
    water->popEventStoreConcent = socket;
    water->emptyCupItemInfo = emptyCup;
    water->waterCupItemInfo = waterCup;
    water->fieldWaterOnOffer = MakeObj("FieldWater", nullptr, false);
    water->waterLoopClip = Clip("test/waterLoop");
    // The link runs both ways: the water maker asks the socket for power, and the socket tells the
    // water maker when the plug goes in. Without this second half the water would not start at
    // that moment.
    socket->popEventWaterMaker = water;
    socket->DoInit();
    water->DoInit();
  }
  void PlugIn() {
    // Skips the socket's puzzle by marking it solved, then uses the real tap on the plug. Going
    // through ClickPlug matters, since that tap wakes the water maker.
    socket->solveSaver.SetValue(true);
    socket->ClickPlug();
  }
  // Counts active pooled sources whatever their clip, so a test using it should have no other
  // pooled sound running. With no pool yet the answer is 0, and entries of another type are
  // skipped.
  int LoopsPlaying() {
    int n = 0;
    if (PoolingManagerBase* pool = sm->AudioSourcePoolManager.Get())
      for (auto& p : pool->popList)
        if (auto* s = dynamic_cast<AudioSourcePool*>(p.Get()); s && s->isActive) ++n;
    return n;
  }
  ItemInformation *emptyCup = nullptr, *waterCup = nullptr, *coldDog = nullptr, *hotDog = nullptr;
  PopEventStoreConcent* socket = nullptr;
  PopEvent* waterPop = nullptr;
  PopEventWaterMaker* water = nullptr;
};

TEST_F(StoreDevicesTest, WaterComesOnlyWithCupLeverAndPowerInAnyOrder) {
  Hold(emptyCup);
  // Lever and cup come before the power here, so the plug is the last missing condition and has to
  // trigger the filling by itself.
  water->ClickHorseButton();  // lever down
  water->ClickCupArea();      // cup placed, no power
  EXPECT_FALSE(water->isCupWaterOn.GetValue());
  EXPECT_FALSE(water->fieldWaterOnOffer->ActiveSelf());
  PlugIn();
  EXPECT_TRUE(water->isCupWaterOn.GetValue());  // made the moment the plug goes in
  EXPECT_TRUE(water->fieldWaterOnOffer->ActiveSelf());
  // With the full cup standing in the machine, this tap takes it out, and the bag then holds the
  // water cup in place of the empty one.
  water->ClickCupArea();
  EXPECT_EQ(items->ItemCount(), 1);
  EXPECT_EQ(items->haveItemInformations[0].GetItemInformation(), waterCup);
  // The water belongs to the machine: an empty cup put back comes out full.
  items->RemoveItem(0);
  Hold(emptyCup);
  water->ClickHorseButton();  // lever up: the room's running water goes
  EXPECT_FALSE(water->fieldWaterOnOffer->ActiveSelf());
  // The first tap puts the empty cup in and the second takes it out again. It comes back full
  // although the lever is up, because isCupWaterOn remains set once water has been made.
  water->ClickCupArea();
  water->ClickCupArea();
  EXPECT_EQ(items->haveItemInformations.back().GetItemInformation(), waterCup);
}

TEST_F(StoreDevicesTest, RefusedDeviceTapsSayWhy) {
  auto* micro = MakeObj("MicroPop")->AddComponent<PopEventStoreMicrowave>();
  micro->popEventStoreConcent = socket;
  micro->lightsObject = MakeObj("Light", micro->gameObject(), false);
  micro->noPowerDialogue = Line("noPower");
  micro->doorOpenDialogue = Line("doorOpen");
  auto* door = MakeObj("Door")->AddComponent<CabinetDoor>();
  // The door is built bare, so its saver needs a name before the cases below write to it.
  door->isOpenSaver.SaveName = "Microwave.IsOpen";
  micro->microwaveDoor = door;
  micro->DoInit();
  water->noCupDialogue = Line("noCup");
  socket->plugInDialogue = Line("plugIn");
  struct Case {
    const char* name;
    bool power, doorOpen;
    std::function<void()> tap;
    const char* said;  // "" for a tap that does its work
  };
  // Power is asked about before the door: in the second row both are wrong and the line is about
  // the power. An empty `said` means the tap did its work without a word.
  const Case cases[] = {
      {"start, no power", false, false, [&] { micro->ClickPlayButton(); }, "noPower"},
      {"start, no power, door open", false, true, [&] { micro->ClickPlayButton(); }, "noPower"},
      {"start, door open", true, true, [&] { micro->ClickPlayButton(); }, "doorOpen"},
      {"start, ready", true, false, [&] { micro->ClickPlayButton(); }, ""},
      {"cup place, empty hands", true, false, [&] { water->ClickCupArea(); }, "noCup"},
      {"plug once in", true, false, [&] { socket->ClickPlug(); }, "plugIn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Power needs both savers, the solved puzzle and the plug. They are written directly because a
    // tap on the plug would speak or start other devices.
    socket->solveSaver.SetValue(c.power);
    socket->isPlugOnSaver.SetValue(c.power);
    door->isOpenSaver.SetValue(c.doorOpen);
    // Ends any heating left by the row before, so the last check of the loop sees the effect of
    // this row's tap alone.
    micro->StopHotTime();
    c.tap();
    EXPECT_EQ(SaidAndClose(), c.said);
    // Heating is expected in one row, which is found by its name. Renaming that row in the table
    // means changing the string here too.
    EXPECT_EQ(micro->isPlayHotTime, std::string(c.name) == "start, ready");
  }
}

TEST_F(StoreDevicesTest, WaterLoopPlaysOnlyWhileOpenAndRunningAndNeverTwice) {
  PlugIn();
  water->ClickHorseButton();  // lever down with the close-up shut: no sound
  EXPECT_EQ(LoopsPlaying(), 0);
  waterPop->PopOn();
  EXPECT_EQ(LoopsPlaying(), 1);
  // The loop is already running, so this call must notice it. A second source would be left
  // playing after the lever or the closing stops the first.
  water->TryWaterLoopActive();  // a second start keeps the one loop
  EXPECT_EQ(LoopsPlaying(), 1);
  water->ClickHorseButton();  // lever up
  EXPECT_EQ(LoopsPlaying(), 0);
  water->ClickHorseButton();
  EXPECT_EQ(LoopsPlaying(), 1);
  // The lever is still down at this point, so it is the closing alone that has to end the sound.
  waterPop->PopOffNoSound();
  EXPECT_EQ(LoopsPlaying(), 0);
}

TEST_F(StoreDevicesTest, MicrowaveHeatsOnStartAndHandsBackOnlyItsOwnSource) {
  auto* pop = MakeObj("MicroPop", nullptr, false)->AddComponent<PopEvent>();
  auto* micro = pop->gameObject()->AddComponent<PopEventStoreMicrowave>();
  micro->myPopEvent = pop;
  micro->popEventStoreConcent = socket;
  micro->hotDogItem = coldDog;
  micro->hothotDogItem = hotDog;
  // The short clip leads up to the pool check below: its source goes back to the pool long before
  // the heating is over.
  micro->hotTimeClip = Clip("test/hum");  // shorter than the heating: it ends by itself
  micro->lightsObject = MakeObj("Light", pop->gameObject(), false);
  auto* slot = MakeObj("Slot", pop->gameObject())->AddComponent<PopEventItemSetter>();
  slot->itemSetterName = "MicrowaveSlot";
  for (ItemInformation* k : {coldDog, hotDog}) {
    PopEventItemSetter::SetItemInformation e;
    e.itemInformation = k;
    slot->setItemInformations.push_back(e);
  }
  micro->popEventItemSetter = slot;
  slot->DoInit();
  micro->DoInit();
  pop->PopOn();
  slot->SetPopEventItem(coldDog);
  micro->ClickPlayButton();  // no power
  EXPECT_FALSE(micro->isPlayHotTime);
  PlugIn();
  micro->ClickPlayButton();
  EXPECT_TRUE(micro->isPlayHotTime);
  // The item is swapped at the start and not at the end, so closing early cannot leave a cold hot
  // dog behind or lose it.
  EXPECT_EQ(slot->GetOnItemInformation(), hotDog);  // swapped when heating starts
  EXPECT_TRUE(micro->lightsObject->ActiveSelf());
  Seconds(1);  // the hum (0.05 s) has ended and gone back to the pool
  // The pool may hand out the very source the hum has just given back. If the microwave still
  // treated that source as its own, closing would silence this unrelated sound.
  AudioSourcePool* other = SoundExtensions::PopLoopPlay(Clip("test/other"));
  ASSERT_NE(other, nullptr);
  pop->PopOffNoSound();  // closing ends the heating
  EXPECT_FALSE(micro->isPlayHotTime);
  EXPECT_FALSE(micro->lightsObject->ActiveSelf());
  EXPECT_TRUE(other->isActive);  // someone else's source is left alone
  // Ending the heating early does not undo the swap: the hot dog in the slot stays hot.
  EXPECT_EQ(slot->GetOnItemInformation(), hotDog);
}

}  // namespace

namespace {

// Adds nothing to the fixture, but gives these tests a suite name of their own.
class StoreStainDogTest : public StoreLocksTest {};

TEST_F(StoreStainDogTest, WipedStainRestoresAtItsEndAndTheMopIsUsedUp) {
  ItemInformation* mop = NewItem("Mop");
  auto* pop = MakeObj("StainPop", nullptr, false)->AddComponent<PopEvent>();
  auto* stain = pop->gameObject()->AddComponent<PopEventStoreStain>();
  stain->myPopEvent = pop;
  stain->mopItem = mop;
  stain->mopPivot = MakeObj("Mop", pop->gameObject());
  stain->coverPivot = MakeObj("Cover", pop->gameObject());
  stain->fieldStainObj = MakeObj("FieldStain");
  stain->fieldHintObj = MakeObj("FieldHint", nullptr, false);
  stain->needMopDialogue = Line("needMop");
  stain->DoInit();
  EXPECT_FLOAT_EQ(stain->coverPivot->transform.LocalPosition().x, 69);
  stain->ClickStain();  // bare hands: only the line
  EXPECT_FALSE(stain->isStainEraseSaver.GetValue());
  EXPECT_EQ(SaidAndClose(), "needMop");
  Hold(mop);
  // The wiping is saved and the mop used up within the tap, before the animation has run. A reload
  // in the middle therefore finds the stain gone.
  stain->ClickStain();
  EXPECT_TRUE(stain->isStainEraseSaver.GetValue());
  EXPECT_EQ(SaidAndClose(), "") << "the mop works in silence";
  EXPECT_EQ(items->ItemCount(), 0);
  EXPECT_FALSE(stain->fieldStainObj->ActiveSelf());
  EXPECT_TRUE(stain->fieldHintObj->ActiveSelf());
  gm->isReset = false;
  // Sets both room objects to the opposite of their end state. If DoInit did nothing, the checks
  // below would fail instead of passing on leftovers.
  stain->fieldStainObj->SetActive(true);
  stain->fieldHintObj->SetActive(false);
  stain->DoInit();  // a reload: everything at its end at once
  // No time passes after DoInit, so the mop at -157 and the cover, moved from 69 to -69, must be
  // put at their ends directly.
  EXPECT_FLOAT_EQ(stain->mopPivot->transform.LocalPosition().x, -157);
  EXPECT_FLOAT_EQ(stain->coverPivot->transform.LocalPosition().x, -69);
  EXPECT_FALSE(stain->fieldStainObj->ActiveSelf());
  EXPECT_TRUE(stain->fieldHintObj->ActiveSelf());
}

TEST_F(StoreStainDogTest, LickedCandyLeavesTheKeyOnceEvenAfterAReload) {
  ItemInformation* candy = NewItem("Candy");
  ItemInformation* key = NewItem("CandyKey");
  auto* pop = MakeObj("TonguePop", nullptr, false)->AddComponent<PopEvent>();
  auto* dog = pop->gameObject()->AddComponent<PopEventTongueCandy>();
  dog->myPopEvent = pop;
  dog->candyItem = candy;
  dog->candyKeyItem = key;
  dog->candyObj = MakeObj("Candy", pop->gameObject(), false);
  dog->bigCandyRen = MakeObj("Big", dog->candyObj.Get())->AddComponent<rt::SpriteRenderer>();
  dog->middleCandyRen = MakeObj("Middle", dog->candyObj.Get())->AddComponent<rt::SpriteRenderer>();
  dog->needleObj = MakeObj("Needle", pop->gameObject(), false);
  dog->needleRen = dog->needleObj->AddComponent<rt::SpriteRenderer>();
  dog->wantDialogue = Line("dogWant");
  dog->doneDialogue = Line("dogDone");
  dog->DoInit();
  pop->PopOn();
  dog->ClickThis();  // no candy in hand
  EXPECT_FALSE(dog->madeCandyKey.GetValue());
  EXPECT_EQ(SaidAndClose(), "dogWant");
  Hold(candy);
  dog->ClickThis();
  EXPECT_TRUE(dog->madeCandyKey.GetValue());  // saved at once
  // The melt holds the hero under this reason. It is still there right after the tap and has to be
  // gone 3.5 seconds later.
  EXPECT_TRUE(HeroLocked("candyMeltAnimation"));
  Seconds(3.5);
  EXPECT_FALSE(HeroLocked("candyMeltAnimation"));
  Seconds(1);
  // Reloaded before the key was taken: the candy shows with both layers gone.
  gm->isReset = false;
  // Undoes what the melt left on the screen, so the next DoInit has to rebuild it from
  // madeCandyKey being true and getCandyKey still false.
  dog->candyObj->SetActive(false);
  dog->bigCandyRen->color.a = 1;
  dog->DoInit();
  EXPECT_TRUE(dog->candyObj->ActiveSelf());
  EXPECT_FLOAT_EQ(dog->bigCandyRen->color.a, 0);
  EXPECT_FLOAT_EQ(dog->middleCandyRen->color.a, 0);
  // Remembers the number of items first, so the two taps below can be shown to add one key
  // together and not two.
  int had = items->ItemCount();
  dog->ClickThis();
  ui->dialogueTextPanel->DialogueOff();  // the got-item line
  dog->ClickThis();
  EXPECT_EQ(items->ItemCount(), had + 1);
  EXPECT_EQ(SaidAndClose(), "dogDone") << "a second tap only says something";
  EXPECT_TRUE(dog->getCandyKey.GetValue());
  EXPECT_FALSE(dog->candyObj->ActiveSelf());
}

TEST_F(StoreStainDogTest, ClosingDuringTheMeltFreesTheInput) {
  ItemInformation* candy = NewItem("Candy");
  auto* pop = MakeObj("TonguePop", nullptr, false)->AddComponent<PopEvent>();
  auto* dog = pop->gameObject()->AddComponent<PopEventTongueCandy>();
  dog->myPopEvent = pop;
  dog->candyItem = candy;
  dog->candyObj = MakeObj("Candy", pop->gameObject(), false);
  dog->DoInit();
  pop->PopOn();
  Hold(candy);
  dog->ClickThis();
  // Half a second is well inside the melt, so its normal end has not freed the lock yet. The
  // assertion that follows makes sure the test really closes during it.
  Seconds(0.5);
  ASSERT_TRUE(HeroLocked("candyMeltAnimation"));
  // Closing goes through the UI here, and no time passes before the last check. The lock must be
  // dropped by the closing itself, since the stopped melt will not reach its own end.
  ui->PopOff(pop);
  EXPECT_FALSE(HeroLocked("candyMeltAnimation"));
}

}  // namespace
