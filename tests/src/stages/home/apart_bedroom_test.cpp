// The family house's bedroom and desk: dish throws and takes, the wake-up
// with and without the hero beside, candles (with the close-up closed during
// the solving melt) and desk mirrors.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/npc/HumanNpc.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/home/ApartCandles.h"
#include "stages/home/ApartRules.h"
#include "stages/home/ApartDish.h"
#include "stages/home/SleepNpcPuzzle.h"

namespace {

// Three puzzles are tested on hand-built objects: the dish that wakes the sleeper, the candles
// that open a cabinet and the mirrors that open a desk. Each fixture fills in a puzzle's answer
// and tables, runs DoInit, then taps its pieces and steps time. The logical result is there at the
// tap, while doors, close-ups and the sleeper follow when an animation or countdown ends, so many
// tests look both before and after that moment. Inputs are reset at the start; a test lowers the
// reset flag to act out a reload.
class BedroomTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    // With the flag up, DoInit starts from the default or drawn values instead of the saved ones.
    gm->isReset = true;
  }
  PopEvent* NewPop(const std::string& name) { return MakeObj(name, nullptr, false)->AddComponent<PopEvent>(); }
  CabinetDoor* NewDoor(const std::string& name) {
    auto* d = MakeObj(name)->AddComponent<CabinetDoor>();
    // The saver's key comes from the name, so two doors need different names to keep their states
    // apart.
    d->isOpenSaver = BoolStageSaver(name + ".isOpen", false);
    d->openObject = MakeObj("Open", d->gameObject(), false);
    d->openSound = Clip("test/open");
    // DoInit runs last, once the saver and the open object it may show are in place.
    d->DoInit();
    return d;
  }
};

// ---------- dish and sleeper ----------

class DishTest : public BedroomTest {
 protected:
  void SetUp() override {
    BedroomTest::SetUp();
    foods.clear();  // a case that sets the world up again must not keep the old items
    for (const char* n : {"Rice", "Fish", "Leaf"}) foods.push_back(NewItem(n));
    pop = NewPop("DishPop");
    dish = pop->gameObject()->AddComponent<PopEventDish>();
    dish->saveId = "Dish";
    dish->passwordLength = 3;
    dish->passwordKindsLength = 3;
    // The numbers index foods from the bottom of the plate up: Leaf, Rice, Fish. Slots uses the
    // same numbers, with -1 for an empty place.
    dish->staticPassword = {2, 0, 1};
    dish->myPopEvent = pop;
    for (int i = 0; i < 3; ++i) {
      PopEventDish::FoodStackInforamtion f;
      f.myFoodItem = foods[i];
      // The gaps are 4, 5 and 6, all different, so a piece's height tells which food it rests on.
      f.upGap = 4.0f + i;
      dish->foodStackInformations.push_back(f);
      dish->foodRens.emplace_back(MakeObj("Room" + std::to_string(i), nullptr, false)->AddComponent<rt::SpriteRenderer>());
    }
    auto* pool = MakeObj("FoodPool", pop->gameObject())->AddComponent<PoolingManagerBase>();
    rt::GameObject* piece = MakeObj("Piece", pool->gameObject(), false);
    auto* p = piece->AddComponent<DishFoodStack>();
    p->myRen = piece->AddComponent<rt::SpriteRenderer>();
    pool->poolObject = p;
    // The pool is set up only after its template piece has a renderer and has been assigned.
    pool->PoolManagerSet();
    dish->foodPoolManager = pool;
    dish->smellObj = MakeObj("Smell", pop->gameObject(), false);

    sleeper = MakeObj("Sleeper")->AddComponent<SleepNpcPuzzle>();
    sleeper->popEventDish = dish;
    sleeper->touchThingObj = MakeObj("Tap", sleeper->gameObject());
    sleeper->lastKeyObj = MakeObj("Key", nullptr, false);
    sleeper->dishObj = MakeObj("RoomDish");
    sleeper->smellEffectObj = MakeObj("RoomSmell", nullptr, false);
    rt::GameObject* bed = MakeObj("Bed");
    // In tiles of 18 units this is column -2, row 20; the wake-up tests place the hero relative to
    // it.
    bed->transform.SetPosition({-36, 360, 0});
    rt::GameObject* body = MakeObj("Body", bed);
    npc = body->AddComponent<HumanNpc>();
    npc->visualRen = body->AddComponent<rt::SpriteRenderer>();
    npc->shadowObj = MakeObj("Shadow", body, false);
    sleeper->humanNpc = npc;
    dish->sleepNpcPuzzle = sleeper;
  }
  std::vector<int> Plate() { return dish->Slots(); }
  // Goes the player's way: a food in hand and a click on the plate's free area. What happens to
  // the food is left to the dish.
  void Throw(int food) {
    Hold(foods[food]);
    dish->ClickBlank();
  }
  std::vector<ItemInformation*> foods;
  PopEvent* pop;
  PopEventDish* dish;
  SleepNpcPuzzle* sleeper;
  HumanNpc* npc;
};

// The same food may lie on the plate twice, as 0, 1, 0 shows. A refused throw returns false and
// leaves the item equipped, both for an item that is no food and for a food when all three places
// are taken.
TEST_F(DishTest, ThrowsFillThePlateInOrderAndAFullOrWrongThrowStaysInHand) {
  dish->DoInit();
  ItemInformation* key = Kind(0);
  Hold(key);
  EXPECT_FALSE(dish->TryThrowFood());
  EXPECT_EQ(items->GetEquipItemInformation(), key);
  Throw(0);
  Throw(1);
  Throw(0);
  EXPECT_EQ(Plate(), (std::vector<int>{0, 1, 0}));
  EXPECT_FALSE(items->ContainsItem(foods[0]));
  // Full: the food is not lost.
  Hold(foods[2]);
  EXPECT_FALSE(dish->TryThrowFood());
  EXPECT_EQ(items->GetEquipItemInformation(), foods[2]);
  EXPECT_EQ(Plate(), (std::vector<int>{0, 1, 0}));
  EXPECT_FALSE(dish->IsSolved());
}

TEST_F(DishTest, TakingAFoodFromTheMiddleMovesTheOnesAboveDownAndTheyFallOntoTheirPlace) {
  dish->DoInit();
  ui->PopOn(pop);  // the pieces move while the close-up is open
  Throw(0);
  Throw(1);
  Throw(2);
  // The pieces have to be at rest before their heights are compared.
  Seconds(1);
  ASSERT_TRUE(dish->popEventFoods[1]);
  // Both pointers are taken before the click, because taking the middle piece shifts the entries
  // of popEventFoods.
  DishFoodStack* middle = dish->popEventFoods[1].Get();
  DishFoodStack* top = dish->popEventFoods[2].Get();
  // Only the piece directly below counts, not the sum: on the fish this is 2 + 5 = 7, not 2 + 4 +
  // 5.
  float before = top->gameObject()->transform.LocalPosition().y;
  // An emptied bag also makes sure that the fish found in it afterwards came from the plate.
  items->ClearItems();
  middle->ClickThis();  // nothing in hand: taken back
  EXPECT_TRUE(items->ContainsItem(foods[1]));
  EXPECT_EQ(Plate(), (std::vector<int>{0, 2, -1}));
  // The piece's own index must follow the shift, or its next click would act on the wrong place.
  EXPECT_EQ(top->myStackIndex, 1);
  // The top piece now rests on the rice: 2 + the rice's gap of 4.
  EXPECT_NEAR(before, 2 + 5, 1e-4);
  Frame();  // one unit lower: it settles there within the frame
  EXPECT_NEAR(top->gameObject()->transform.LocalPosition().y, 6, 1e-4);
  // A held food thrown on a stacked piece goes on the plate instead of taking it,
  // and falls from the top at 160 units a second.
  Hold(foods[1]);
  top->ClickThis();
  EXPECT_EQ(Plate(), (std::vector<int>{0, 2, 1}));
  DishFoodStack* thrown = dish->popEventFoods[2].Get();
  ASSERT_NE(thrown, nullptr);
  float start = thrown->gameObject()->transform.LocalPosition().y;
  EXPECT_NEAR(start, 20, 1e-4);
  Frame();
  EXPECT_NEAR(start - thrown->gameObject()->transform.LocalPosition().y, 160.0 / 60, 0.01);
  // From 20 down to 8 at 160 units a second takes 0.075 s, so half a second is ample; the piece
  // must stop there and not fall through.
  Seconds(0.5);
  EXPECT_NEAR(thrown->gameObject()->transform.LocalPosition().y, 2 + 6, 1e-4);  // on the leaf
}

// The solve is known at the third throw, but the close-up stays for a countdown that ends between
// 1.1 and 1.3 s. Then only the dish's own close-up goes, although another was opened before it,
// and the sleeper starts with the hero's input locked.
TEST_F(DishTest, TheRightStackClosesItsOwnCloseUpAndWakesTheSleeperOnce) {
  dish->DoInit();
  PopEvent* other = NewPop("Other");
  ui->PopOn(other);  // opened first: must stay
  ui->PopOn(pop);
  Throw(2);
  Throw(0);
  Throw(1);
  EXPECT_TRUE(dish->IsSolved());
  EXPECT_TRUE(dish->smellObj->ActiveSelf());
  Seconds(1.1);
  EXPECT_TRUE(pop->isOn);
  Seconds(0.2);
  EXPECT_FALSE(pop->isOn);
  EXPECT_TRUE(other->isOn);
  EXPECT_TRUE(sleeper->isPlayedFoodAnimation);
  EXPECT_TRUE(HeroLocked("awakeEventLock"));
  // Solved: the foods stay.
  items->ClearItems();
  // With an empty hand this click would normally take the food back; once solved it must change
  // nothing.
  dish->popEventFoods[0]->ClickThis();
  EXPECT_EQ(Plate(), (std::vector<int>{2, 0, 1}));
  Hold(foods[0]);
  EXPECT_FALSE(dish->TryThrowFood());
}

// The player need not wait: closing by hand at 0.3 s ends the countdown early, and the sleeper
// starts in that same call. The two seconds after it run past the countdown's usual end, when
// nothing may bring the close-up back.
TEST_F(DishTest, ClosingDuringTheCountdownStartsTheWakeUpAtOnce) {
  dish->DoInit();
  ui->PopOn(pop);
  Throw(2);
  Throw(0);
  Throw(1);
  Seconds(0.3);
  pop->PopOff();
  EXPECT_TRUE(sleeper->isPlayedFoodAnimation);
  Seconds(2);
  EXPECT_FALSE(pop->isOn);
}

TEST_F(DishTest, TheWakeUpWithAndWithoutTheHeroBeside) {
  struct Case {
    rt::Vec2i heroTile;
    // With 18 units to a tile, column -2 is x = -36, and stepping aside by one tile ends at -18.
    // Column 1 is x = 18, where the hero stays.
    float heroEndX;
    float facingX;  // the way the hero turns when the blanket comes off and the sleeper jumps
  } cases[] = {
      {{-2, 19}, -36 + 18, -1},  // beside: turns left, steps aside
      {{1, 15}, 18, 1},          // elsewhere: only turns right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroTile.x);
    // The wake-up runs once in a scene, so each row needs a new one; TearDown at the end of the
    // row takes it away again.
    SetUp();
    mover->Teleport(c.heroTile, false);
    dish->DoInit();
    ui->PopOn(pop);
    Throw(2);
    Throw(0);
    Throw(1);
    Seconds(1.3);  // countdown
    Seconds(1.0 + 1.1 + 0.5 + 0.15);  // camera, blinks, blanket, jump
    // The facing is read from the last velocity given to the hero's animator; -1 is left and 1 is
    // right.
    EXPECT_NEAR(anim->lastVelocity.x, c.facingX, 1e-5);
    Seconds(0.25);
    Seconds(3);  // the rest: to the end of the second walk
    EXPECT_NEAR(hero->gameObject()->transform.Position().x, c.heroEndX, 0.6);
    Seconds(6);
    EXPECT_FALSE(HeroLocked("awakeEventLock"));
    EXPECT_FALSE(npc->gameObject()->ActiveSelf());
    EXPECT_TRUE(sleeper->lastKeyObj->ActiveSelf());
    EXPECT_FALSE(sleeper->dishObj->ActiveSelf());
    // The sleeper is already hidden, but its position can still be read. It ends at x = 18, y =
    // 252, which is column 1, row 14, in both cases.
    rt::Vec3 end = npc->gameObject()->transform.Position();
    EXPECT_NEAR(end.x, 18, 0.01);
    EXPECT_NEAR(end.y, 252, 0.01);
    // It never runs twice in a scene.
    sleeper->PlayGetFoodAnimation();
    EXPECT_FALSE(HeroLocked("awakeEventLock"));
    TearDown();
  }
  // The framework calls TearDown once more after the body, so a world has to be standing for it.
  SetUp();
}

// The lock is taken by the running wake-up. If its objects vanish halfway, its normal end never
// comes, so the lock has to be released another way or the hero would stay frozen.
TEST_F(DishTest, AWakeUpCutShortByTheSceneGoingAwayLetsInputBackIn) {
  dish->DoInit();
  ui->PopOn(pop);
  Throw(2);
  Throw(0);
  Throw(1);
  Seconds(1.5);
  // Without this check the test would also pass if the lock had never been taken.
  ASSERT_TRUE(HeroLocked("awakeEventLock"));
  rt::Destroy(sleeper->gameObject());
  rt::Destroy(npc->gameObject());
  Seconds(1);
  EXPECT_FALSE(HeroLocked("awakeEventLock"));
}

// The first DoInit and the throws leave a solved save; the second, with the reset flag down, reads
// it as a reload would. The sleeper must then be gone and the key out at once, without the
// animation.
TEST_F(DishTest, ALoadedSolvedDishPutsTheSleeperStraightIntoItsAwakeState) {
  dish->DoInit();
  Throw(2);
  Throw(0);
  Throw(1);
  gm->isReset = false;
  dish->DoInit();
  EXPECT_FALSE(npc->gameObject()->ActiveSelf());
  EXPECT_TRUE(sleeper->lastKeyObj->ActiveSelf());
  EXPECT_FALSE(sleeper->touchThingObj->ActiveSelf());
  EXPECT_EQ(Plate(), (std::vector<int>{2, 0, 1}));
  // The pieces came back for the non-empty places.
  int shown = 0;
  for (auto& p : dish->popEventFoods) shown += p ? 1 : 0;
  EXPECT_EQ(shown, 3);
  // After a solved load the wake-up counts as played, so asking for it takes no lock.
  sleeper->PlayGetFoodAnimation();
  EXPECT_FALSE(HeroLocked("awakeEventLock"));
}

// ---------- candles ----------

class CandleTest : public BedroomTest {
 protected:
  void SetUp() override {
    BedroomTest::SetUp();
    match = NewItem("Match");
    pop = NewPop("CandlePop");
    candles = pop->gameObject()->AddComponent<ApartCandlePopEvent>();
    candles->saveId = "Candles";
    candles->passwordLength = 5;
    candles->passwordKindsLength = 3;
    // Candles start at height 2 and only go down, so this answer takes one burn on candle 0, two
    // on candle 2 and one on candle 4; 1 and 3 stay tall.
    candles->staticPassword = {1, 2, 0, 2, 1};
    candles->defaultPassword = {2, 2, 2, 2, 2};
    candles->myPopEvent = pop;
    candles->matchstickItemInfo = match;
    for (int h = 0; h < 3; ++h) {
      ApartCandlePopEvent::CandleInformation info;
      // Heights 0, 1 and 2 give candles 8, 16 and 24 tall with the flame at 10, 18 and 26.
      info.candleSize = {6, 8.0f + 8 * h};
      info.fireHeight = 10.0f + 8 * h;
      candles->candleInformations.push_back(info);
    }
    for (int i = 0; i < 5; ++i) {
      auto* c = MakeObj("Candle" + std::to_string(i), pop->gameObject())->AddComponent<ApartCandle>();
      c->apartCandlePopEvent = candles;
      c->candleRen = c->gameObject()->AddComponent<rt::SpriteRenderer>();
      c->fireTrf = MakeObj("Fire", c->gameObject());
      c->fireRen = c->fireTrf->AddComponent<rt::SpriteRenderer>();
      candles->apartCandles.emplace_back(c);
    }
    auto* reset = MakeObj("Reset", pop->gameObject())->AddComponent<PopEventResetButton>();
    reset->myRen = reset->gameObject()->AddComponent<rt::SpriteRenderer>();
    candles->resetButton = reset;
    door = NewDoor("Cabinet");
    candles->lockDoor = door;
  }
  // The wait outlasts a melt, which ends between 0.5 and 0.8 s. A shorter one would let the next
  // tap on the same candle be ignored.
  void Burn(int i, int times = 1) {
    for (int k = 0; k < times; ++k) {
      candles->apartCandles[i]->ClickThis();
      Seconds(0.8);
    }
  }
  int H(int i) { return candles->passwordSavers[i].GetValue(); }
  ItemInformation* match;
  PopEvent* pop;
  ApartCandlePopEvent* candles;
  CabinetDoor* door;
};

TEST_F(CandleTest, OnlyTheMatchstickBurnsAndTheLowestCandleIgnoresIt) {
  candles->DoInit();
  Burn(0);
  EXPECT_EQ(H(0), 2);  // nothing in hand
  Hold(Kind(0));
  Burn(0);
  EXPECT_EQ(H(0), 2);  // the wrong item
  Hold(match);
  // Two of the three burns bring the candle from 2 to 0; the third finds it at the lowest height
  // and must not go below.
  Burn(2, 3);
  EXPECT_EQ(H(2), 0);
  EXPECT_EQ(items->GetEquipItemInformation(), match);  // not used up before the solve
  EXPECT_NEAR(candles->apartCandles[2]->candleRen->size.y, 8, 1e-4);
  EXPECT_NEAR(candles->apartCandles[2]->fireTrf->transform.LocalPosition().y, 10, 1e-4);
  // A tap during a melt is ignored; another candle may melt meanwhile.
  candles->apartCandles[1]->ClickThis();
  candles->apartCandles[1]->ClickThis();
  candles->apartCandles[3]->ClickThis();
  // Candle 1 was tapped twice but drops by one only, while candle 3 melts alongside it.
  Seconds(0.8);
  EXPECT_EQ(H(1), 1);
  EXPECT_EQ(H(3), 1);
  candles->ClickResetButton();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(H(i), 2);
}

// The event fires for an empty hand and for a wrong item, once a tap, and stays silent when the
// match does burn.
TEST_F(CandleTest, ATapThatBurnsNothingStillAnswers) {
  int lines = 0;
  candles->noFireEvent.AddListener([&] { ++lines; });
  candles->DoInit();
  Burn(0);  // nothing in hand
  Hold(Kind(0));
  Burn(1);  // the wrong item
  EXPECT_EQ(lines, 2);
  Hold(match);
  Burn(0);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(H(0), 1);
}

TEST_F(CandleTest, SpeedRunDrawsOverManySeedsPassTheFilterAndTheBooksFollow) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  candles->isResetRandom = true;
  // Five places filled from three heights cannot all differ, so repeats have to be allowed.
  candles->isReduplication = true;
  for (int h = 0; h < 3; ++h) {
    // Each height gets its own sprite object, so comparing pointers shows which height a book
    // displays.
    candles->candleInformations[h].fieldHeightSprite = std::make_shared<rt::Sprite>();
    candles->candleInformations[h].heightSprite = std::make_shared<rt::Sprite>();
  }
  for (int i = 0; i < 5; ++i) {
    candles->fieldBookHeightRens.emplace_back(MakeObj("FieldBook" + std::to_string(i))->AddComponent<rt::SpriteRenderer>());
    candles->bookHeightRens.emplace_back(MakeObj("Book" + std::to_string(i))->AddComponent<rt::SpriteRenderer>());
  }
  rt::Random random(1);
  InputArrayPassword::SetDrawRandom(&random);
  std::set<std::vector<int>> seen;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    // Seeding anew for each draw makes a failing seed repeatable by itself, whatever was drawn
    // before it.
    random.Seed(seed);
    candles->DoInit();
    std::vector<int> answer;
    for (auto& a : candles->answerSavers) answer.push_back(a.GetValue());
    ASSERT_TRUE(apart::CandleAnswerAccepted(answer)) << "seed " << seed;
    for (int i = 0; i < 5; ++i) {
      ASSERT_EQ(candles->fieldBookHeightRens[i]->sprite, candles->candleInformations[answer[i]].fieldHeightSprite);
      ASSERT_EQ(candles->bookHeightRens[i]->sprite, candles->candleInformations[answer[i]].heightSprite);
      // The draw sets the answer only; the candles themselves still begin at their default height.
      ASSERT_EQ(H(i), 2) << "the candles start tall";
    }
    seen.insert(answer);
  }
  // There are 3^5 = 243 combinations before the filter, so more than 50 different answers show
  // real draws and not one fixed fallback.
  EXPECT_GT(seen.size(), 50u);
  // The source is a local of this test, so the static pointer to it is cleared before it goes out
  // of scope.
  InputArrayPassword::SetDrawRandom(nullptr);
}

TEST_F(CandleTest, TheSolvingMeltUsesTheMatchAndOpensTheCabinetWhenItEnds) {
  candles->DoInit();
  Hold(match);
  Burn(0);
  Burn(2, 2);
  EXPECT_FALSE(candles->IsSolved());
  EXPECT_TRUE(items->ContainsItem(match));
  // Candle 4 goes from 2 to 1, which completes 1, 2, 0, 2, 1. Solving and using up the match
  // happen in the tap; the cabinet waits for the melt.
  candles->apartCandles[4]->ClickThis();  // the last step of the answer
  EXPECT_TRUE(candles->IsSolved());
  EXPECT_FALSE(items->ContainsItem(match));
  EXPECT_FALSE(door->IsOpen());  // only when the melt has finished
  Seconds(0.5);
  EXPECT_FALSE(door->IsOpen());
  Seconds(0.3);
  EXPECT_TRUE(door->IsOpen());
  candles->ClickResetButton();  // solved: no reset
  EXPECT_EQ(H(4), 1);
}

TEST_F(CandleTest, ClosingTheCloseUpDuringTheSolvingMeltStillOpensTheCabinet) {
  candles->DoInit();
  Hold(match);
  Burn(0);
  Burn(2, 2);
  ui->PopOn(pop);
  candles->apartCandles[4]->ClickThis();
  Seconds(0.2);
  // Closing at 0.2 s must finish the melt on the spot: the candle jumps to its final 16, the
  // height for 1, and the door opens without further time passing. Otherwise a solved puzzle could
  // leave the cabinet shut.
  pop->PopOff();
  EXPECT_TRUE(door->IsOpen());
  EXPECT_FALSE(candles->apartCandles[4]->isAnimationPlaying);
  EXPECT_NEAR(candles->apartCandles[4]->candleRen->size.y, 16, 1e-4);
}

// Each case breaks one rule only: the first has two heights for two kinds but just four candles,
// the second has five candles but two heights for three kinds.
TEST_F(CandleTest, FewerThanFiveCandlesOrAShortHeightTableIsALoadError) {
  std::string err;
  struct Case {
    const char* json;
    const char* says;
  } cases[] = {
      {R"({"passwordLength": 4, "passwordKindsLength": 2, "candleInformations": [{}, {}]})", "at least 5 candles"},
      {R"({"passwordLength": 5, "passwordKindsLength": 3, "candleInformations": [{}, {}]})", "candleInformations"},
  };
  for (const Case& c : cases) {
    // substr(1) drops the case's opening brace, so its fields continue the component object, and
    // its own closing brace ends that object.
    std::string scene = std::string(R"({"objects": [{"name": "Candles", "components": [)") +
                        R"({"type": "ApartCandlePopEvent", )" + std::string(c.json).substr(1) + "]}]}";
    // The load is meant to fail, so its log output is muted, and switched back on before the
    // checks.
    rt::SetLogQuiet(true);
    rt::Scene* s = rt::SceneLoader::LoadFromText("T", scene, "scenes/T.json", rt::LoadMode::Additive, &err);
    rt::SetLogQuiet(false);
    EXPECT_EQ(s, nullptr);
    // The message must name the object as well as the reason, so that the faulty entry can be
    // found in a scene.
    EXPECT_NE(err.find("Candles"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

// ---------- desk mirrors ----------

class MirrorTest : public BedroomTest {
 protected:
  void SetUp() override {
    BedroomTest::SetUp();
    pop = NewPop("DeskPop");
    desk = pop->gameObject()->AddComponent<ApartDeskPopEvent>();
    desk->saveId = "Desk";
    desk->passwordLength = 2;
    desk->passwordKindsLength = 3;
    desk->staticPassword = {0, 2};
    desk->defaultPassword = {1, 1};
    // The three columns are h, 2h and 10h: the photo frame's, the room mirror's and the close-up
    // mirror's height. As they differ, a mixed-up column shows; height 1 gives 1, 2 and 10.
    for (int h = 0; h < 3; ++h) desk->apartDeskInformation.push_back({1.0f * h, 2.0f * h, 10.0f * h});
    for (int i = 0; i < 2; ++i) {
      auto* m = MakeObj("Mirror" + std::to_string(i), pop->gameObject())->AddComponent<ApartDeskMirror>();
      m->apartDeskPopEvent = desk;
      // Each mirror saves its own direction; false sends the first move down.
      m->indexUpSaver = BoolStageSaver("Mirror" + std::to_string(i) + ".isGoUp", false);
      desk->apartDeskMirrors.emplace_back(m);
      desk->mirrorTransforms.emplace_back(MakeObj("RoomMirror" + std::to_string(i)));
      desk->photoFrameTransforms.emplace_back(MakeObj("Frame" + std::to_string(i)));
    }
    door = NewDoor("Desk");
    desk->deskDoor = door;
  }
  void Start() {
    // The mirrors restore their directions separately from the desk, which holds the heights and
    // the answer.
    for (auto& m : desk->apartDeskMirrors) m->DoInit();
    desk->DoInit();
  }
  ApartDeskMirror* M(int i) { return desk->apartDeskMirrors[i].Get(); }
  int H(int i) { return desk->passwordSavers[i].GetValue(); }
  PopEvent* pop;
  ApartDeskPopEvent* desk;
  CabinetDoor* door;
};

// From 1 and heading down, the mirror goes 0, 1, 2, 1, 0, 1, turning at both ends. Mirror 0 stays
// at 1 all along, so passing the right height 2 solves nothing. The last step came up from 0,
// which is why the saved direction is up.
TEST_F(MirrorTest, MirrorsBounceAtBothEndsAndTheRoomFollows) {
  Start();
  EXPECT_NEAR(desk->photoFrameTransforms[1]->transform.LocalPosition().y, 2, 1e-5);  // answer 2's frame
  std::vector<int> walk;
  for (int i = 0; i < 6; ++i) {
    M(1)->ClickThis();
    // A move ends between 0.2 and 0.35 s, so this wait lets it finish before the next click.
    Seconds(0.35);
    walk.push_back(H(1));
    if (desk->IsSolved()) break;
  }
  // 1 -> 0 -> 1 -> 2 (solved only with mirror 0 at 0 as well).
  EXPECT_EQ(walk, (std::vector<int>{0, 1, 2, 1, 0, 1}));
  EXPECT_NEAR(desk->mirrorTransforms[1]->transform.LocalPosition().y, 2, 1e-5);
  EXPECT_NEAR(M(1)->gameObject()->transform.LocalPosition().y, 10, 1e-4);
  // The direction is saved: a restart goes on the same way.
  EXPECT_TRUE(M(1)->indexUpSaver.GetValue());
}

TEST_F(MirrorTest, TheDeskOpensWhenTheSolvingMoveEndsAndShowsOpenOnReopening) {
  Start();
  M(1)->ClickThis();  // 1 -> 0
  Seconds(0.35);
  M(1)->ClickThis();  // 0 -> 1
  Seconds(0.35);
  M(1)->ClickThis();  // 1 -> 2
  Seconds(0.35);
  // Mirror 1 already stands at 2; mirror 0 goes down first and reaches 0, which completes the
  // answer 0, 2. The drawer follows only when the move is over.
  M(0)->ClickThis();  // 1 -> 0: solved
  EXPECT_TRUE(desk->IsSolved());
  EXPECT_FALSE(door->IsOpen());
  Seconds(0.2);
  EXPECT_FALSE(door->IsOpen());
  Seconds(0.15);
  EXPECT_TRUE(door->IsOpen());
  M(0)->ClickThis();  // solved: ignored
  EXPECT_EQ(H(0), 0);
  int opens = Starts(door->openSound);
  // Switching the close-up's object off and on acts out closing and reopening it. The open drawer
  // must be shown again without replaying its sound, so the starts are counted beforehand.
  pop->gameObject()->SetActive(false);
  pop->gameObject()->SetActive(true);
  EXPECT_EQ(Starts(door->openSound), opens);  // shown open, no sound
}

// With a single height a mirror has no second place to bounce to, so the loader must refuse the
// scene.
TEST_F(MirrorTest, OneHeightIsALoadError) {
  std::string err;
  rt::SetLogQuiet(true);
  rt::Scene* s = rt::SceneLoader::LoadFromText(
      "T", R"({"objects": [{"name": "Desk", "components": [{"type": "ApartDeskPopEvent", "passwordKindsLength": 1}]}]})",
      "scenes/T.json", rt::LoadMode::Additive, &err);
  rt::SetLogQuiet(false);
  EXPECT_EQ(s, nullptr);
  EXPECT_NE(err.find("at least 2 heights"), std::string::npos) << err;
}

}  // namespace
