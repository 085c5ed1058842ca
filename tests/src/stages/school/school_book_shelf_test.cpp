// The lab's book shelf: the start in normal play and in speed runs (no zone
// solved, and the bounded redraw), swaps and their labels while books fly,
// the close locks, the reset button and a restart of a solved shelf.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "SchoolStageTestWorld.h"
#include "core/AudioSourcePool.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_text.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/school/PopEventSchoolLabBook.h"
#include "stages/school/PopEventSchoolLabBookShelf.h"
#include "stages/school/PopEventSchoolLabBookZone.h"

namespace {

const std::vector<int> kShelfStart = {11, 10, 9, 2, 3, 4, 5, 6, 7, 8, 9, 10};

class BookShelfTest : public SchoolStageTestWorld {
 protected:
  void SetUp() override {
    SchoolStageTestWorld::SetUp();

    pop = MakeObj("ShelfPop", nullptr, false)->AddComponent<PopEvent>();
    shelf = pop->gameObject()->AddComponent<PopEventSchoolLabBookShelf>();
    shelf->myPopEvnent = pop;
    shelf->startBookNumbers = kShelfStart;
    shelf->trueColor = rt::Color{0, 1, 0, 1};
    shelf->falseColor = rt::Color{1, 1, 1, 1};
    shelf->labelText = Text("Label", pop->gameObject());
    shelf->bookshelf.eventObj = MakeObj("Shelf", pop->gameObject());
    shelf->bookshelf.fieldObj = MakeObj("FieldShelf");
    shelf->fireplace.eventObj = MakeObj("Fire", pop->gameObject(), false);
    shelf->fireplace.fieldObj = MakeObj("FieldFire", nullptr, false);
    shelf->bookShelfTrf = shelf->bookshelf.eventObj;
    shelf->fieldBookShelfTrf = shelf->bookshelf.fieldObj;
    shelf->booksTrf = MakeObj("Flying", shelf->bookshelf.eventObj.Get());
    reset = MakeObj("Reset", pop->gameObject())->AddComponent<PopEventResetButton>();
    reset->gameObject()->AddComponent<rt::SpriteRenderer>();
    reset->myCol = reset->gameObject()->AddComponent<rt::BoxCollider2D>();
    reset->clickEvent.AddListener([this] { shelf->ClickResetButton(); });
    shelf->popEventResetButton = reset;
    for (int z = 0; z < 4; ++z) {
      rt::GameObject* go = MakeObj("Zone" + std::to_string(z), shelf->bookshelf.eventObj.Get());
      go->transform.SetLocalPosition({-45.0f + 30 * z, 0, 0});
      auto* zone = go->AddComponent<PopEventSchoolLabBookZone>();
      zone->myNumberText = Text("Sum", go);
      zone->booksParentTrf = go;
      zone->isSeeRight = z >= 2;
      for (int s = 0; s < 3; ++s) zone->bookSetInformations.push_back({{-8.0f + 8 * s, 0, 0}, 10 + s});
      shelf->popEventSchoolLabBookZones.emplace_back(zone);
    }
    for (int i = 0; i < 12; ++i) {
      rt::GameObject* go = MakeObj("Book" + std::to_string(i), shelf->bookshelf.eventObj.Get());
      auto* b = go->AddComponent<PopEventSchoolLabBook>();
      b->myRen = go->AddComponent<rt::SpriteRenderer>();
      b->myCol = go->AddComponent<rt::BoxCollider2D>();
      b->myText = Text("Number", go);
      b->swapIconObj = MakeObj("Swap", go, false);
      shelf->popEventSchoolLabBooks.emplace_back(b);
    }
    shelf->bookToLeftSprite = std::make_shared<rt::Sprite>();
    shelf->bookToCenterSprite = std::make_shared<rt::Sprite>();
    shelf->bookToRightSprite = std::make_shared<rt::Sprite>();
  }
  rt::SpriteText* Text(const std::string& name, rt::GameObject* parent) {
    return MakeObj(name, parent)->AddComponent<rt::SpriteText>();
  }
  void Start() {
    shelf->DoInit();
    ui->PopOn(pop);
  }
  PopEventSchoolLabBook* Book(int i) { return shelf->popEventSchoolLabBooks[i].Get(); }
  PopEventSchoolLabBookZone* Zone(int z) { return shelf->popEventSchoolLabBookZones[z].Get(); }
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (int z = 0; z < 4; ++z) out.push_back(Zone(z)->myNumberText->text);
    return out;
  }
  void Swap(int a, int b) {
    Book(a)->ClickThis();
    Book(b)->ClickThis();
  }
  // The chart's way: 10 of zone 1 with the 7 of zone 3, the 9 of zone 1 with
  // the 3 of zone 2, the 4 of zone 2 with the 10 of zone 4.
  void SolveTheChartsWay() {
    Swap(1, 8);
    Seconds(1.2);
    Swap(2, 4);
    Seconds(1.2);
    Swap(5, 11);
  }
  PopEvent* pop;
  PopEventSchoolLabBookShelf* shelf;
  PopEventResetButton* reset;
};

TEST_F(BookShelfTest, NormalPlayStartsEachBookInItsOwnSlotWithItsNumber) {
  Start();
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Book(i)->myNumber, kShelfStart[i]);
    EXPECT_EQ(Book(i)->ZoneIndex(), i / 3);
    EXPECT_EQ(Book(i)->PositionIndex(), i % 3);
    EXPECT_EQ(Book(i)->gameObject()->Parent(), Zone(i / 3)->gameObject());
    // A two-digit number reads left to right on one line, as written.
    EXPECT_EQ(Book(i)->myText->text, std::to_string(kShelfStart[i]));
  }
  EXPECT_EQ(Labels(), (std::vector<std::string>{"30", "9", "18", "27"}));
  EXPECT_EQ(Book(0)->myRen->sprite, shelf->bookToLeftSprite);
  EXPECT_EQ(Book(11)->myRen->sprite, shelf->bookToRightSprite);
  EXPECT_TRUE(shelf->bookshelf.fieldObj->ActiveSelf());
  EXPECT_FALSE(shelf->fireplace.fieldObj->ActiveSelf());
}

TEST_F(BookShelfTest, SpeedRunStartsNeverHaveASolvedZoneAndKeepTheNumbers) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  rt::Random r(5);
  InputArrayPassword::SetDrawRandom(&r);
  std::vector<int> sorted = kShelfStart;
  std::sort(sorted.begin(), sorted.end());
  bool moved = false;
  for (int run = 0; run < 100; ++run) {
    shelf->DoInit();
    std::vector<int> numbers;
    for (int i = 0; i < 12; ++i) numbers.push_back(Book(i)->myNumber);
    EXPECT_FALSE(shelf->SomeZoneSolved(numbers)) << ::testing::PrintToString(numbers);
    moved = moved || numbers != kShelfStart;
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, sorted);
  }
  EXPECT_TRUE(moved);
}

TEST_F(BookShelfTest, TheRedrawIsBoundedAndFallsBackToAnUnsolvedOrder) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  struct Case {
    std::vector<int> numbers;
    bool solvable;  // some order leaves every zone unsolved
  };
  const Case cases[] = {
      // Seven sevens: a shuffle must spread the other numbers well.
      {{7, 7, 7, 7, 7, 7, 7, 1, 2, 18, 6, 8}, true},
      // Nine sevens: some zone is always three sevens.
      {{7, 7, 7, 7, 7, 7, 7, 7, 7, 1, 2, 18}, false},
      // All sevens: nothing can avoid 21; the fixed start is kept.
      {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, false},
  };
  for (const Case& c : cases) {
    shelf->startBookNumbers = c.numbers;
    ::testing::internal::CaptureStderr();
    std::vector<int> got = shelf->DrawStartNumbers();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shelf->SomeZoneSolved(got), !c.solvable) << ::testing::PrintToString(got);
    // No order found: a log line, and the fixed start.
    EXPECT_EQ(log.find("fixed start") != std::string::npos, !c.solvable) << log;
    if (!c.solvable) {
      EXPECT_EQ(got, c.numbers);
    }
  }
}

TEST_F(BookShelfTest, ASwapWithinAZoneChangesNoSum) {
  Start();
  Swap(0, 2);
  Seconds(1.2);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"30", "9", "18", "27"}));
  EXPECT_EQ(Book(0)->PositionIndex(), 2);
  EXPECT_EQ(Book(2)->PositionIndex(), 0);
  EXPECT_FALSE(shelf->IsSolved());
}

TEST_F(BookShelfTest, SumsShowTheSwapsOutcomeFromTakeOffAndHoldUntilTheBooksLand) {
  Start();
  Book(1)->ClickThis();
  EXPECT_TRUE(shelf->isSwapSelectMode);
  EXPECT_TRUE(CloseLocked("SwapSelect"));
  EXPECT_TRUE(Book(5)->swapIconObj->ActiveSelf());
  EXPECT_FALSE(Book(1)->swapIconObj->ActiveSelf());
  Book(8)->ClickThis();
  EXPECT_FALSE(CloseLocked("SwapSelect"));
  EXPECT_TRUE(CloseLocked("Swapping"));
  // From take-off the sums are the swap's outcome, never the ones before it
  // (read as the swap's result) nor a sum without the flying books (30 - 10 =
  // 20 and 18 - 7 = 11 would mislead).
  const std::vector<std::string> after{"27", "9", "21", "27"};
  Frame();
  EXPECT_EQ(Labels(), after);
  // A tap on a book in flight is kept until it lands.
  Book(8)->ClickThis();
  EXPECT_FALSE(shelf->isSwapSelectMode);
  Seconds(0.5);
  EXPECT_EQ(Labels(), after);
  EXPECT_FALSE(shelf->isSwapSelectMode);
  Seconds(0.7);
  EXPECT_FALSE(CloseLocked("Swapping"));
  EXPECT_EQ(Labels(), after);
  EXPECT_TRUE(shelf->isSwapSelectMode);
  EXPECT_EQ(shelf->nowTargetSelectBook.Get(), Book(8)) << "landed, the book takes the tap it got in flight";
  EXPECT_EQ(Zone(2)->myNumberText->color.g, 1);
  EXPECT_EQ(Zone(2)->myNumberText->color.r, 0);
  EXPECT_EQ(Book(1)->gameObject()->Parent(), Zone(2)->gameObject());
  EXPECT_EQ(Book(1)->myRen->sprite, shelf->bookToRightSprite);
}

// Quick taps during a swap: a book picked while another pair is in flight,
// then a flying book tapped as its partner, swaps as soon as it lands; a
// reset forgets a tap still waiting.
TEST_F(BookShelfTest, ATapOnAFlyingBookCompletesTheNextSwapWhenItLands) {
  Start();
  Swap(1, 8);
  Book(0)->ClickThis();  // picked while 1 and 8 fly
  ASSERT_EQ(shelf->nowTargetSelectBook.Get(), Book(0));
  Book(8)->ClickThis();  // still flying: kept
  EXPECT_EQ(Book(0)->PositionIndex(), 0);
  Seconds(1.2);
  EXPECT_FALSE(shelf->isSwapSelectMode);
  EXPECT_TRUE(Book(0)->isSwapping) << "the kept tap swapped book 0 with the book that landed";
  Seconds(1.2);
  // Book 8 had landed in book 1's old slot, next to book 0: they traded places.
  EXPECT_EQ(Book(0)->PositionIndex(), 1);
  EXPECT_EQ(Book(8)->PositionIndex(), 0);

  Swap(2, 4);
  Book(4)->ClickThis();  // kept
  shelf->ClickResetButton();
  Seconds(1.5);
  EXPECT_FALSE(shelf->isSwapSelectMode) << "the reset forgot the kept tap";
}

TEST_F(BookShelfTest, TappingTheSelectedBookAgainLowersIt) {
  Start();
  Book(4)->ClickThis();
  Seconds(0.6);
  EXPECT_GT(Book(4)->gameObject()->transform.LocalPosition().y, 1);
  Book(4)->ClickThis();
  Seconds(0.4);
  EXPECT_FALSE(shelf->isSwapSelectMode);
  EXPECT_NEAR(Book(4)->gameObject()->transform.LocalPosition().y, 0, 1e-3);
  EXPECT_FALSE(Book(5)->swapIconObj->ActiveSelf());
  EXPECT_FALSE(CloseLocked("SwapSelect"));
  EXPECT_EQ(Starts(sm->tapClip), 2);
}

TEST_F(BookShelfTest, TheDecidingSwapSavesSolvedAndTheClearAnimationEndsWithTheFireplace) {
  Start();
  SolveTheChartsWay();
  // Saved as the deciding books take off, with both in their new places.
  EXPECT_TRUE(shelf->IsSolved());
  EXPECT_TRUE(CloseLocked("clearLock"));
  EXPECT_FALSE(reset->myCol->Enabled());
  Seconds(1.2);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"21", "21", "21", "21"}));
  EXPECT_TRUE(shelf->fireplace.eventObj->ActiveSelf());
  EXPECT_TRUE(shelf->bookshelf.eventObj->ActiveSelf());
  // Taps on a solved shelf do nothing.
  Book(0)->ClickThis();
  EXPECT_FALSE(shelf->isSwapSelectMode);
  Seconds(1.9 + 5.1);
  EXPECT_FALSE(shelf->bookshelf.eventObj->ActiveSelf());
  EXPECT_FALSE(shelf->bookshelf.fieldObj->ActiveSelf());
  EXPECT_FALSE(CloseLocked("clearLock"));
  EXPECT_TRUE(pop->isCamFollow);
  // A restart shows the end state at once.
  gm->isReset = false;
  shelf->bookshelf.SetActive(true);
  shelf->fireplace.SetActive(false);
  reset->gameObject()->SetActive(true);
  shelf->DoInit();
  EXPECT_FALSE(shelf->bookshelf.fieldObj->ActiveSelf());
  EXPECT_TRUE(shelf->fireplace.fieldObj->ActiveSelf());
  EXPECT_FALSE(reset->gameObject()->ActiveSelf());
}

TEST_F(BookShelfTest, ResetReturnsEveryBookAndDoesNothingOnceSolved) {
  Start();
  Swap(1, 8);
  Seconds(1.2);
  Book(3)->ClickThis();  // selected
  reset->DoClick();
  EXPECT_FALSE(shelf->isSwapSelectMode);
  EXPECT_FALSE(CloseLocked("SwapSelect"));
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Book(i)->ZoneIndex(), i / 3);
    EXPECT_EQ(Book(i)->PositionIndex(), i % 3);
  }
  EXPECT_EQ(Labels(), (std::vector<std::string>{"30", "9", "18", "27"}));
  SolveTheChartsWay();
  Seconds(1.2);
  reset->isActive = true;  // even a button still live changes nothing
  shelf->ClickResetButton();
  EXPECT_EQ(Book(1)->ZoneIndex(), 2);
}

TEST_F(BookShelfTest, AResetDuringAFlightLandsTheBooksInTheirStartSlots) {
  Start();
  Swap(1, 8);
  Seconds(0.5);
  reset->DoClick();
  Seconds(1.5);
  EXPECT_FALSE(Book(1)->isSwapping);
  EXPECT_EQ(Book(1)->gameObject()->Parent(), Zone(0)->gameObject());
  rt::Vec3 p = Book(1)->gameObject()->transform.LocalPosition();
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-3);
  EXPECT_FALSE(CloseLocked("Swapping"));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"30", "9", "18", "27"}));
}

TEST_F(BookShelfTest, SavedPlacesThatDoNotFitReadAsTheStartOnes) {
  Start();
  gm->isReset = false;
  Book(4)->myBookZoneSaver.SetValue(9);
  Book(5)->myPositionSaver.SetValue(-2);
  ::testing::internal::CaptureStderr();
  shelf->DoInit();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Book(4)->ZoneIndex(), 1);
  EXPECT_EQ(Book(5)->PositionIndex(), 2);
  EXPECT_EQ(Labels()[1], "9");
}

}  // namespace
