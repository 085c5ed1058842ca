// The classroom desk: the bag's thread and zipper, the crumpled paper's flat
// look on its item, the pencil case's hollows, the sticky notes (their drawn
// rows and the button under the last note), the pen hand's drawing, the
// doodle and the lens holder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SchoolStageTestWorld.h"
#include "core/AudioSourcePool.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "stage/actions/CabinetDoor.h"
#include "stages/school/PopEventPenHand.h"
#include "stages/school/PopEventPenHandScale.h"
#include "stages/school/PopEventSchoolDeskGlass.h"
#include "stages/school/PopEventSchoolDoodle.h"
#include "stage/actions/EventActionDialogue.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/popitems/PopEventItem.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/EventActionSchoolTakeFirst.h"
#include "stages/school/SchoolPopEventBag.h"
#include "stages/school/SchoolPopEventCrumpledPaper.h"
#include "stages/school/SchoolPopEventDeskPencilCase.h"
#include "stages/school/SchoolPopEventDeskPostItOne.h"
#include "stages/school/SchoolPopEventDeskPostIts.h"
#include "stages/school/SchoolPopEventPencilCaseDeskHollow.h"

namespace {

using DeskTest = SchoolStageTestWorld;

// The zipper tap has three outcomes, tried in order on one bag: the wrong item gives a short push
// of the zipper, the scissors cut the thread, and a further tap opens the bag. Two separate
// savers, isBagCut and isBagOpen, keep these stages apart, and the end of the test rebuilds the
// look from them.
TEST_F(DeskTest, TheBagRattlesUntilScissorsCutItAndOpensOnTheNextTap) {
  auto* scissors = NewItem("Scissors");
  auto* other = NewItem("Other");
  auto* bag = MakeObj("Bag")->AddComponent<SchoolPopEventBag>();
  bag->scissorsItem = scissors;
  bag->openObj = MakeObj("Open", nullptr, false);
  bag->closeObj = MakeObj("Closed");
  bag->leftZipperRen = MakeObj("ZipL")->AddComponent<rt::SpriteRenderer>();
  bag->rightZipperRen = MakeObj("ZipR")->AddComponent<rt::SpriteRenderer>();
  bag->threadRen = MakeObj("Thread")->AddComponent<rt::SpriteRenderer>();
  bag->zipperBaseSprite = std::make_shared<rt::Sprite>();
  bag->zipperPushSprite = std::make_shared<rt::Sprite>();
  bag->leftZipperCutThread = MakeObj("CutL", nullptr, false);
  bag->rightZipperCutThread = MakeObj("CutR", nullptr, false);
  bag->DoInit();
  Hold(other);
  bag->ClickZipper();
  EXPECT_EQ(bag->leftZipperRen->sprite, bag->zipperPushSprite);
  // The pushed look wears off with stage time, so the test has to let time run before it can see
  // the base sprite again.
  Seconds(0.25);
  EXPECT_EQ(bag->leftZipperRen->sprite, bag->zipperBaseSprite);
  EXPECT_TRUE(Has(other));
  Hold(scissors);
  bag->ClickZipper();
  EXPECT_TRUE(bag->isBagCut.GetValue());
  EXPECT_FALSE(bag->isBagOpen.GetValue());  // cutting does not open it
  EXPECT_FALSE(Has(scissors));
  EXPECT_TRUE(bag->leftZipperCutThread->ActiveSelf());
  EXPECT_FALSE(bag->threadRen->gameObject()->ActiveSelf());
  // The scissors were used up by the cut, so this tap has to open the bag on the strength of
  // isBagCut alone.
  bag->ClickZipper();
  EXPECT_TRUE(bag->isBagOpen.GetValue());
  EXPECT_TRUE(bag->openObj->ActiveSelf());
  EXPECT_FALSE(bag->leftZipperRen->gameObject()->ActiveSelf());
  // With isReset false, DoInit goes by the savers instead of the starting state. The open look is
  // switched off by hand first, so that only DoInit can have brought it back.
  gm->isReset = false;
  bag->openObj->SetActive(false);
  bag->DoInit();
  EXPECT_TRUE(bag->openObj->ActiveSelf());
}

// The open bag's inside: a tap takes what still lies there, one item a tap;
// only the empty bag says it is empty, and a shut bag's inside says nothing.
TEST_F(DeskTest, ATapInsideTheOpenBagTakesWhatIsLeftAndOnlyAnEmptyBagSaysSo) {
  auto* bag = MakeObj("Bag")->AddComponent<SchoolPopEventBag>();
  // The open look is the parent of the items made below, so while the bag is shut they are
  // inactive in the hierarchy although each one's own flag is on.
  bag->openObj = MakeObj("Open", bag->gameObject(), false);
  bag->closeObj = MakeObj("Closed", bag->gameObject());
  std::vector<ItemInformation*> kinds{NewItem("RedPencil"), NewItem("Pen")};
  std::vector<PopEventItem*> inside;
  for (ItemInformation* k : kinds) {
    auto* it = MakeObj(k->gameObject()->Name() + "Inside", bag->openObj.Get())->AddComponent<PopEventItem>();
    it->itemInformation = k;
    // The key is built from the item's name, so the two items keep separate taken flags; with a
    // shared key, taking one would mark both.
    it->getItemSaver = BoolStageSaver(k->gameObject()->Name() + ".isGet", false);
    bag->insideItems.emplace_back(it);
    inside.push_back(it);
  }
  bag->DoInit();
  bag->ClickInside();  // shut: nothing happens
  EXPECT_FALSE(Has(kinds[0]));
  EXPECT_EQ(SaidLine(), "");
  // The flag is set directly, which skips the scissors; OpenIfZipperCutted then opens the bag
  // because it finds the flag set.
  bag->isBagCut.SetValue(true);
  bag->OpenIfZipperCutted();
  // What the player owns after a tap, not what that tap gave: the flags add up from row to row.
  struct Step {
    bool pencil, pen;
    const char* line;
  };
  // Each take says its got-item line.
  const Step steps[] = {{true, false, "gotItem"}, {true, true, "gotItem"}, {true, true, "school_bag_empty"}};
  // Items come out in the order of insideItems: tap 1 gives RedPencil, tap 2 gives Pen, and tap 3
  // finds nothing and gets the empty line.
  for (const Step& st : steps) {
    bag->ClickInside();
    EXPECT_EQ(Has(kinds[0]), st.pencil);
    EXPECT_EQ(Has(kinds[1]), st.pen);
    EXPECT_EQ(SaidLine(), st.line);
    // The first two taps say the same line, so each has to be read away; otherwise the second
    // check could pass on what the first tap left.
    ReadLines();
  }
  // One taken by its own tap first: the inside gives the other.
  for (PopEventItem* it : inside) {
    // Putting an item back takes three steps: clear its taken flag, show its object again, and
    // remove it from the inventory below. With one left out, the item would still count as taken
    // somewhere.
    it->getItemSaver.SetValue(false);
    it->gameObject()->SetActive(true);
  }
  items->RemoveItem(kinds[0]);
  items->RemoveItem(kinds[1]);
  inside[0]->ClickThis();
  // RedPencil went by its own tap, so the bag has to look at each item's state. If it counted its
  // own taps, it would try RedPencil again here and Pen would stay inside.
  bag->ClickInside();
  EXPECT_TRUE(Has(kinds[1]));
}

// A desk or basket holding an item: the first tap on it takes the item; once
// taken, the thing's own line plays.
TEST_F(DeskTest, TheFirstTapOnAThingThatHoldsAnItemTakesItThenItsLinePlays) {
  ItemInformation* scissors = NewItem("Scissors");
  auto* pickup = MakeObj("ScissorsPickup")->AddComponent<EventActionGetItem>();
  pickup->targetItemInformation = scissors;
  pickup->getItemSaver = BoolStageSaver("ScissorsPickup.isGet", false);
  auto* line = MakeObj("Desk")->AddComponent<EventActionDialogue>();
  line->dialogueSet2 = Lines({"school_teacherDesk"});
  auto* tap = MakeObj("DeskTap")->AddComponent<EventActionSchoolTakeFirst>();
  // The action goes through its pickups first and turns to thenAction once none is left to take,
  // so the desk's line needs no condition of its own.
  tap->pickups.emplace_back(pickup);
  tap->thenAction = line;
  tap->StartEventAction();
  EXPECT_TRUE(Has(scissors));
  EXPECT_TRUE(pickup->CheckIsGet());
  EXPECT_EQ(SaidLine(), "gotItem");  // the got-item line, not the desk's
  ReadLines();
  // The same call as before, but the pickup's saver is now set, so control falls through to the
  // dialogue.
  tap->StartEventAction();
  EXPECT_EQ(SaidLine(), "school_teacherDesk");
  // The second tap must not hand out the scissors again, so the count stays at 1.
  EXPECT_EQ(items->ItemCount(), 1);
}

// Flattening the paper changes the ItemInformation itself as well as the pop-up's objects, so the
// inventory icon and the picture in the hands change too. Those changes live on the item and are
// not saved with it, which is why DoInit has to make them again from the paper's saver.
TEST_F(DeskTest, TheFlatPaperChangesItsItemAndARestartStartsFromTheSaver) {
  auto* paperItem = NewItem("Paper");
  auto crumpled = std::make_shared<rt::Sprite>();
  paperItem->itemIcon = crumpled;
  auto* paper = MakeObj("PaperPop")->AddComponent<SchoolPopEventCrumpledPaper>();
  paper->paperItem = paperItem;
  paper->flatPaperIconSprite = std::make_shared<rt::Sprite>();
  paper->flatPaperHandsSprite = std::make_shared<rt::Sprite>();
  paper->crumpledPaperObj = MakeObj("Crumpled");
  paper->flatPaperObj = MakeObj("Flat", nullptr, false);
  paper->DoInit();
  // DoInit must leave the item alone while the paper has not been flattened.
  EXPECT_EQ(paperItem->itemIcon, crumpled);
  Hold(paperItem);
  paper->ClickCrumpledPaper();
  EXPECT_EQ(paperItem->itemIcon, paper->flatPaperIconSprite);
  EXPECT_EQ(paperItem->handsVisual, paper->flatPaperHandsSprite);
  EXPECT_FLOAT_EQ(paperItem->handsOnPivot.x, -1);
  EXPECT_TRUE(paper->flatPaperObj->ActiveSelf());
  // A restart loads the item afresh (crumpled) and the saver flattens it again.
  paperItem->itemIcon = crumpled;
  gm->isReset = false;
  paper->DoInit();
  EXPECT_EQ(paperItem->itemIcon, paper->flatPaperIconSprite);
}

// Each hollow accepts just its own piece, and the case's button opens the lid once all of them are
// filled. The lid keeps its own saver, so the test reads the result from the lid and not from the
// case.
TEST_F(DeskTest, ThePencilCaseOpensOnlyWithEveryHollowFilled) {
  auto* sharpener = NewItem("Sharpener");
  auto* ruler = NewItem("Ruler");
  auto* pencilCase = MakeObj("PencilCase")->AddComponent<SchoolPopEventDeskPencilCase>();
  auto* lid = MakeObj("Lid")->AddComponent<CabinetDoor>();
  lid->isOpenSaver = BoolStageSaver("SchoolPencilCaseDoor.isOpen", false);
  lid->DoInit();
  pencilCase->cabinetDoor = lid;
  std::vector<SchoolPopEventPencilCaseDeskPieceSlot*> slots;
  ItemInformation* pieces[] = {sharpener, ruler};
  for (int i = 0; i < 2; ++i) {
    auto* s = MakeObj("Slot" + std::to_string(i))->AddComponent<SchoolPopEventPencilCaseDeskPieceSlot>();
    s->isOnSaver = BoolStageSaver("PieceSlot" + std::to_string(i) + ".isOn", false);
    s->slotOnObj = MakeObj("On", s->gameObject(), false);
    s->myItemInformation = pieces[i];
    // The link goes both ways: the slot knows its case, and the case lists the slot below. The
    // button check can cover only slots that are in that list.
    s->schoolPopEventDeskPencilCase = pencilCase;
    s->DoInit();
    pencilCase->slots.emplace_back(s);
    slots.push_back(s);
  }
  int refused = 0, buttonRefused = 0;
  // A slot and the case each have a refuseEvent. Counting them apart shows which of the two turned
  // the player down.
  slots[0]->refuseEvent.AddListener([&] { ++refused; });
  pencilCase->refuseEvent.AddListener([&] { ++buttonRefused; });
  Hold(ruler);
  // Slot 0 wants the sharpener, so the ruler is refused and must stay with the player.
  slots[0]->ClickThis();  // the wrong piece
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(Has(ruler));
  pencilCase->ClickPecncilCaseButton();
  EXPECT_FALSE(lid->IsOpen());
  EXPECT_EQ(buttonRefused, 1);  // the button says the hollows are empty
  slots[1]->ClickThis();
  EXPECT_FALSE(Has(ruler));
  // One hollow of two is filled now. This is the case that tells "every hollow" from "at least
  // one".
  pencilCase->ClickPecncilCaseButton();
  EXPECT_FALSE(lid->IsOpen());
  EXPECT_EQ(buttonRefused, 2);
  Hold(sharpener);
  slots[0]->ClickThis();
  EXPECT_TRUE(slots[0]->slotOnObj->ActiveSelf());
  pencilCase->ClickPecncilCaseButton();
  EXPECT_TRUE(lid->IsOpen());
  EXPECT_EQ(buttonRefused, 2);
}

// A row of six notes with two kinds of picture and the fixed answer 0 1 1 0 0 1. SetUp stops short
// of DoInit, so that a test can still choose the play mode and the random source before the answer
// is settled.
class StickyNotesTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    notes = MakeObj("StickyNotes")->AddComponent<SchoolPopEventDeskPostIts>();
    notes->saveId = "SchoolStickyNotes";
    notes->passwordLength = 6;
    // Must match the number of entries pushed into postItInformations below, because an answer
    // value is used as an index into that list.
    notes->passwordKindsLength = 2;
    notes->isResetRandom = true;
    notes->isReduplication = true;
    notes->minVarious = 2;
    notes->staticPassword = {0, 1, 1, 0, 0, 1};
    for (int k = 0; k < 2; ++k)
      notes->postItInformations.push_back(
          {std::make_shared<rt::Sprite>(), std::make_shared<rt::Sprite>(), std::make_shared<rt::Sprite>()});
    for (int i = 0; i < 6; ++i) {
      rt::GameObject* go = MakeObj("Note" + std::to_string(i));
      // Notes stand 10 units apart, which puts the last one, index 5, at x = 50; the test of the
      // button relies on that number.
      go->transform.SetPosition({10.0f * i, 0, 0});
      auto* n = go->AddComponent<SchoolPopEventDeskPostItOne>();
      n->myRen = go->AddComponent<rt::SpriteRenderer>();
      n->myFieldRen = MakeObj("FieldNote" + std::to_string(i))->AddComponent<rt::SpriteRenderer>();
      notes->postItButtons.emplace_back(n);
      notes->hintRens.emplace_back(MakeObj("Stamp" + std::to_string(i))->AddComponent<rt::SpriteRenderer>());
    }
    notes->buttonObj = MakeObj("Sharpener", nullptr, false);
    // The button has two levels: the outer object is moved to a note, and this child carries the
    // offset from it.
    notes->buttonLocalTrf = MakeObj("Offset", notes->buttonObj.Get());
  }
  SchoolPopEventDeskPostIts* notes;
};

// The rule is first tried on fixed rows, then on the rows DoInit really produces. For example 0 0
// 1 0 1 1 passes with three changes, two equal pairs and three of each value. The row of seven
// shows that the values need not be equally frequent: four 0s and three 1s are still fair.
TEST_F(StickyNotesTest, DrawnRowsMustBeFair) {
  struct Case {
    std::vector<int> row;
    bool fair;
  };
  const Case cases[] = {
      {{0, 0, 1, 0, 1, 1}, true},
      {{0, 0, 0, 1, 1, 1}, false},  // one change only
      {{0, 1, 0, 1, 0, 1}, false},  // no equal neighbours
      {{0, 0, 0, 0, 1, 1}, false},  // two of value 1
      {{1, 1, 0, 1, 0, 0}, true},
      {{0, 1, 1, 0, 0, 1, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(SchoolPopEventDeskPostIts::IsFairRow(c.row), c.fair) << ::testing::PrintToString(c.row);
  gm->playMode = GameManager::PlayMode::SpeedRun;
  // A fixed seed gives the same rows on every run, so a failure can be repeated. Both the source
  // and the play mode have to be in place before DoInit.
  rt::Random r(41);
  InputArrayPassword::SetDrawRandom(&r);
  // A single draw could be fair by luck, so many are checked, each through a full DoInit on the
  // same object.
  for (int run = 0; run < 60; ++run) {
    notes->DoInit();
    std::vector<int> a;
    for (auto& s : notes->answerSavers) a.push_back(s.GetValue());
    EXPECT_TRUE(SchoolPopEventDeskPostIts::IsFairRow(a)) << ::testing::PrintToString(a);
    // The stamps are the player's clue, so stamp j has to show the kind that answer j names; a
    // stamp left from the previous draw would make the puzzle unsolvable.
    for (int j = 0; j < 6; ++j) EXPECT_EQ(notes->hintRens[j]->sprite, notes->postItInformations[a[j]].hintSprite);
  }
}

// The notes start at kind 0 and each tap moves one to the other kind. The row is solved when it
// equals the fixed answer 0 1 1 0 0 1, whatever the order of taps.
TEST_F(StickyNotesTest, FlippingToTheStampsShowsTheButtonAtTheLastNote) {
  notes->DoInit();
  EXPECT_EQ(notes->postItButtons[1]->myRen->sprite, notes->postItInformations[0].mySprite);
  // This leaves 0 1 1 0 0 0, which differs from the answer just at note 5, so the tap on that note
  // is the one that solves it.
  for (int i : {1, 2, 4, 4}) notes->postItButtons[i]->ClickThis();  // note 4 flipped and back
  EXPECT_FALSE(notes->IsSolved());
  notes->postItButtons[5]->ClickThis();
  EXPECT_TRUE(notes->IsSolved());
  // The small copy of the note in the room has to follow the one in the close-up.
  EXPECT_EQ(notes->postItButtons[5]->myFieldRen->sprite, notes->postItInformations[1].myFieldSprite);
  EXPECT_TRUE(notes->buttonObj->ActiveSelf());
  EXPECT_FLOAT_EQ(notes->buttonObj->transform.Position().x, 50);
  // Under the row, not on the note: drawn on a note it read as one more stamp.
  EXPECT_FLOAT_EQ(notes->buttonLocalTrf->transform.LocalPosition().x, SchoolPopEventDeskPostIts::kBelowRow.x);
  // World y this time, so the outer position and the child's offset are checked together: at least
  // 18 units below the note's centre.
  EXPECT_LE(notes->buttonLocalTrf->transform.Position().y, notes->postItButtons[5]->gameObject()->transform.Position().y - 18);
  // Once solved, the row is locked. Without that, this tap would turn note 0 to 1 and undo the
  // answer.
  notes->postItButtons[0]->ClickThis();
  EXPECT_EQ(notes->passwordSavers[0].GetValue(), 0);
  gm->isReset = false;
  notes->buttonObj->SetActive(false);
  notes->DoInit();
  EXPECT_TRUE(notes->buttonObj->ActiveSelf());
}

// One tap with the pen starts a timed run over three lines, and closing the pop-up is locked until
// it ends. The test works out the length of that run itself and looks at the lock shortly before
// and shortly after the end.
TEST_F(DeskTest, ThePenHandDrawsItsLinesAndLocksThePopUpMeanwhile) {
  auto* pen = NewItem("Pen");
  auto* other = NewItem("Other");
  auto* hand = MakeObj("PenHandPop")->AddComponent<PopEventPenHand>();
  hand->penItemInfo = pen;
  hand->penHandTrf = MakeObj("Hand", hand->gameObject());
  hand->penHandYTrf = MakeObj("Shake", hand->penHandTrf.Get());
  hand->penObj.eventObj = MakeObj("Pen", hand->penHandTrf.Get(), false);
  for (int i = 0; i < 3; ++i) {
    auto* line = MakeObj("Line" + std::to_string(i), hand->gameObject())->AddComponent<PopEventPenHandScale>();
    // Each line object stands at its right end, x = 20, with y at 10, 0 and -10. At its full scale
    // of 28 the line reaches back to x = -8, where the hand begins to draw.
    line->gameObject()->transform.SetPosition({20, 10.0f - 10 * i, 0});
    hand->popEventPenHandScales.emplace_back(line);
  }
  int refusals = 0;
  hand->refuseEvent.AddListener([&] { ++refusals; });
  hand->DoInit();
  // DoInit sets the full length; drawing then brings the scale down to 0, which is why the
  // finished lines are checked for 0 below.
  EXPECT_FLOAT_EQ(hand->popEventPenHandScales[0]->gameObject()->transform.LocalScale().x, 28);
  Hold(other);
  hand->ClickPenHand();
  // A refused tap must not play the tap sound.
  EXPECT_EQ(Starts(sm->tapClip), 0);
  EXPECT_FALSE(hand->isDrawSaver.GetValue());
  EXPECT_EQ(refusals, 1);  // it asks for the pen
  Hold(pen);
  hand->ClickPenHand();
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(hand->isDrawSaver.GetValue());
  EXPECT_FALSE(Has(pen));
  EXPECT_TRUE(CloseLocked("Drawing"));
  // 0.3 s, then per line the way there (distance / 180), 0.2 s, 1 s and 0.2 s.
  double ways = 0;
  // Where the hand sets out from. After each line, this becomes that line's right end.
  rt::Vec2 at{-25, -44};
  for (int i = 0; i < 3; ++i) {
    rt::Vec2 s{-8, 10.0f - 10 * i};
    // The first way is (17, 54), about 56.6 units or 0.31 s; the other two are (28, 10), about
    // 29.7 units or 0.17 s each. Together they come to about 0.64 s.
    ways += std::hypot(s.x - at.x, s.y - at.y) / 180;
    at = {20, 10.0f - 10 * i};
  }
  double total = 0.3 + ways + 3 * 1.4;
  // The total is about 0.3 + 0.64 + 4.2 = 5.14 s. The lock is checked at about 4.99 s and again at
  // 5.29 s, so a missing or doubled pause of 0.2 s would show.
  Seconds(total - 0.15);
  EXPECT_TRUE(CloseLocked("Drawing"));
  Seconds(0.3);
  EXPECT_FALSE(CloseLocked("Drawing"));
  for (auto& l : hand->popEventPenHandScales) EXPECT_NEAR(l->gameObject()->transform.LocalScale().x, 0, 1e-4);
  // The shake is a separate offset on the inner object and has to settle at 0, or the hand would
  // rest beside its line.
  EXPECT_NEAR(hand->penHandYTrf->transform.LocalPosition().y, 0, 1e-3);
  Hold(other);
  hand->ClickPenHand();  // drawn: no more asking
  EXPECT_EQ(refusals, 1);
  gm->isReset = false;
  hand->DoInit();
  // The resting place is the right end of the last line: x = 20 and y = 10 - 10 * 2 = -10.
  EXPECT_NEAR(hand->penHandTrf->transform.Position().x, 20, 1e-3);
  EXPECT_NEAR(hand->penHandTrf->transform.Position().y, -10, 1e-3);
  EXPECT_TRUE(hand->penObj.eventObj->ActiveSelf());
}

// The diary page answers too: blank, it points at the hand and a pen (and
// with the pen in hand it passes the pen on, as the hand would); written, it
// says so, but not while the hand is still writing.
TEST_F(DeskTest, TheDiaryPageAnswersEveryTapAndThePenOnItStartsTheHand) {
  auto* pen = NewItem("Pen");
  auto* hand = MakeObj("PenHandPop")->AddComponent<PopEventPenHand>();
  hand->penItemInfo = pen;
  hand->penHandTrf = MakeObj("Hand", hand->gameObject());
  hand->penHandYTrf = MakeObj("Shake", hand->penHandTrf.Get());
  hand->penObj.eventObj = MakeObj("Pen", hand->penHandTrf.Get(), false);
  // No lines are added to this hand, so its run is short and the wait of 3 s further down is
  // enough.
  hand->DoInit();
  hand->ClickDiary();
  EXPECT_EQ(SaidLine(), "school_penHand_blankDiary");
  EXPECT_FALSE(hand->isDrawSaver.GetValue());
  ForgetLine();
  Hold(pen);
  hand->ClickDiary();
  EXPECT_TRUE(hand->isDrawSaver.GetValue());
  EXPECT_FALSE(Has(pen));
  EXPECT_TRUE(CloseLocked("Drawing"));
  // isDrawSaver is already true here although the hand is still moving, so the page cannot go by
  // the saver alone to decide that it is written.
  hand->ClickDiary();  // still writing
  EXPECT_EQ(SaidLine(), "");
  Seconds(3);
  // An assertion that ends the test, because a tap during the drawing says nothing and the last
  // check would then fail for a misleading reason.
  ASSERT_FALSE(CloseLocked("Drawing"));
  hand->ClickDiary();
  EXPECT_EQ(SaidLine(), "school_penHand_diaryWritten");
}

// In the room the hand is small: its close-up says what it is at each
// opening, until the hand or its page is tapped or the diary is written.
TEST_F(DeskTest, TheHandsCloseUpSaysItIsAWoodenHandUntilItIsTappedOrHasWritten) {
  auto* pen = NewItem("Pen");
  auto makeHand = [&](const std::string& name) {
    auto* h = MakeObj(name)->AddComponent<PopEventPenHand>();
    // The PopEvent sits on the same object as the hand, and opening it is what makes the hand
    // speak.
    h->gameObject()->AddComponent<PopEvent>();
    h->penItemInfo = pen;
    h->penHandTrf = MakeObj("Hand", h->gameObject());
    h->penHandYTrf = MakeObj("Shake", h->penHandTrf.Get());
    h->penObj.eventObj = MakeObj("Pen", h->penHandTrf.Get(), false);
    h->firstOpenDialogueSet = Lines({"firstLook"});
    h->DoInit();
    return h;
  };
  // Opens the close-up once and returns what was said. The line is cleared before and after, so
  // neither an earlier tap nor this opening can colour the next answer, and the pop-up is closed
  // so that the next call is a real opening.
  auto saidOnOpening = [&](PopEventPenHand* h) {
    ForgetLine();
    PopEvent* pop = h->gameObject()->GetComponent<PopEvent>();
    pop->PopOn();
    std::string said = SaidLine();
    ForgetLine();
    pop->PopOff();
    return said;
  };
  // Two cases are refused taps, as the pen is not held, and still end the first-look line. The
  // third has no tap at all and shows that the written diary is enough by itself.
  struct Case {
    const char* what;
    void (*tap)(PopEventPenHand*);
  } cases[] = {{"the hand tapped", [](PopEventPenHand* h) { h->ClickPenHand(); }},
               {"the page tapped", [](PopEventPenHand* h) { h->ClickDiary(); }},
               {"the diary already written", [](PopEventPenHand* h) { h->isDrawSaver.SetValue(true); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each hand is built as in a new game, so that it does not pick up what the case before it
    // saved.
    gm->isReset = true;
    PopEventPenHand* h = makeHand(c.what);
    gm->isReset = false;
    EXPECT_EQ(saidOnOpening(h), "firstLook");
    EXPECT_EQ(saidOnOpening(h), "firstLook") << "closed untouched: still told";
    c.tap(h);
    Seconds(4);
    EXPECT_EQ(saidOnOpening(h), "");
  }
}

// The eraser is used up by a timed rubbing out, during which closing is locked and nothing is
// said; the drawing and its line come at the end. The lens holder follows as a plain swap of
// objects, with no wait.
TEST_F(DeskTest, TheDoodleTakesItsEraserOnceAndTheLensSitsInItsHolder) {
  auto* eraser = NewItem("PencilEraser");
  auto* lens = NewItem("Lens");
  auto* doodle = MakeObj("DoodlePop")->AddComponent<PopEventSchoolDoodle>();
  doodle->eraserItemInfo = eraser;
  for (int i = 0; i < 4; ++i) doodle->pivotTrfs.emplace_back(MakeObj("Cover" + std::to_string(i), doodle->gameObject()));
  doodle->fieldPaperRen = MakeObj("FieldPaper")->AddComponent<rt::SpriteRenderer>();
  doodle->doodleFieldSprite = std::make_shared<rt::Sprite>();
  doodle->eraseFieldSprite = std::make_shared<rt::Sprite>();
  doodle->drawingObj = MakeObj("Drawing", doodle->gameObject());
  int doodleRefusals = 0;
  doodle->refuseEvent.AddListener([&] { ++doodleRefusals; });
  doodle->DoInit();
  EXPECT_EQ(doodle->fieldPaperRen->sprite, doodle->doodleFieldSprite);
  // The drawing was made active, so it is DoInit that hides it.
  EXPECT_FALSE(doodle->drawingObj->ActiveSelf());
  auto* other = NewItem("Other");
  Hold(other);
  doodle->ClickPaper();  // not the eraser: a line, the other item kept
  EXPECT_EQ(doodleRefusals, 1);
  EXPECT_TRUE(Has(other));
  // Set after DoInit, so the doodle has to read it when the drawing appears.
  doodle->drawingDialogueSet = Lines({"drawing"});
  Hold(eraser);
  doodle->ClickPaper();
  EXPECT_FALSE(Has(eraser));
  EXPECT_TRUE(CloseLocked("DoodleEraseLock"));
  // Four covers at 80 / 180 s each make about 1.78 s. The lock is checked at about 1.68 s, and
  // again 0.2 s later when the rubbing out is over.
  Seconds(4 * 80.0 / 180 - 0.1);
  EXPECT_TRUE(CloseLocked("DoodleEraseLock"));
  EXPECT_EQ(SaidLine(), "") << "nothing said while the scribble is still being rubbed out";
  Seconds(0.2);
  EXPECT_FALSE(CloseLocked("DoodleEraseLock"));
  EXPECT_EQ(doodle->fieldPaperRen->sprite, doodle->eraseFieldSprite);
  EXPECT_TRUE(doodle->drawingObj->ActiveSelf());
  // As the drawing shows it says what it is (the classroom's plant).
  EXPECT_EQ(SaidLine(), "drawing");
  ForgetLine();
  // A second eraser stays in the bag; the clean sheet says it again, with or
  // without something in hand.
  Hold(eraser);
  doodle->ClickPaper();
  EXPECT_TRUE(Has(eraser));
  EXPECT_EQ(doodleRefusals, 1);
  EXPECT_EQ(SaidLine(), "drawing");
  ForgetLine();
  // Empties the hand while the eraser stays in the inventory.
  items->SetEquipIndex(-1, true, true);
  doodle->ClickPaper();
  EXPECT_EQ(SaidLine(), "drawing");
  EXPECT_EQ(doodleRefusals, 1);
  ForgetLine();
  // A restart shows the drawing at once.
  gm->isReset = false;
  // Hidden by hand, so that DoInit has to show it from the saver, without running the rubbing out
  // again.
  doodle->drawingObj->SetActive(false);
  doodle->DoInit();
  EXPECT_TRUE(doodle->drawingObj->ActiveSelf());

  auto* holder = MakeObj("LensHolder")->AddComponent<PopEventSchoolDeskGlass>();
  holder->glassItemInfo = lens;
  holder->glassOffObj = MakeObj("Empty");
  holder->glassOnObj = MakeObj("Glass", nullptr, false);
  holder->fieldGlassObj = MakeObj("FieldGlass", nullptr, false);
  int holderRefusals = 0;
  holder->refuseEvent.AddListener([&] { ++holderRefusals; });
  holder->DoInit();
  holder->ClickThis();  // the eraser is held: a line, nothing placed
  EXPECT_FALSE(holder->isGlassOn.GetValue());
  EXPECT_EQ(holderRefusals, 1);
  Hold(lens);
  holder->ClickThis();
  EXPECT_TRUE(holder->glassOnObj->ActiveSelf());
  // The room has its own copy of the glass, which must appear together with the one in the
  // close-up.
  EXPECT_TRUE(holder->fieldGlassObj->ActiveSelf());
  EXPECT_FALSE(holder->glassOffObj->ActiveSelf());
  EXPECT_FALSE(Has(lens));
}

}  // namespace
