// The subway: the sceneries' spacing, the stop's timeline, the train loop's
// source after a stop and a scene clear, the seat digits by rabbit and dolls,
// the route map's clear (once, with its close lock), the sleeper's clash
// tiles and the cymbal action without a monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../../stage/StagePlayTestWorld.h"
#include "core/AudioSourcePool.h"
#include "core/SoundExtensions.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"
#include "stages/street/EventActionSubwaySleepboy.h"
#include "stages/street/LooperController.h"
#include "stages/street/LooperPoolObject.h"
#include "stages/street/PopEventSubwayMap.h"
#include "stages/street/PopEventSubwayMapTile.h"
#include "stages/street/PopEventSubwayStopButton.h"
#include "stages/street/StageSubway.h"

namespace {

// Tests the subway's moving scenery and its puzzles on hand-built objects, with later fixtures
// adding the stop, the seats, the route map and the sleeper to this one. Loopers are stepped
// directly with a given time, while the animations run through simulated seconds. Each puzzle
// fixture has a Start that raises gm->isReset around DoInit, so Start(true) is a fresh game and
// Start(false) a reload of what was saved. Password draws come from one seeded generator, which
// keeps the runs repeatable.
class SubwayTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    random.Seed(3);
    // The generator is a member of this fixture but is held through a static pointer, so
    // InputArrayPasswordReset must set that back to null before the fixture is gone.
    InputArrayPassword::SetDrawRandom(&random);
    gm->nowStageId = "Subway";
  }
  void InputArrayPasswordReset() override { InputArrayPassword::SetDrawRandom(nullptr); }

  LooperController* MakeLooper(const std::string& name, float boxWidth, float tileWidth, float speed, bool right) {
    rt::GameObject* go = MakeObj(name);
    go->transform.SetPosition({0, 100, 0});
    auto* l = go->AddComponent<LooperController>();
    auto* pool = go->AddComponent<PoolingManagerBase>();
    rt::GameObject* t = MakeObj("Tile", go, false);
    auto* tile = t->AddComponent<LooperPoolObject>();
    // Boxes are given as centre and size: a looper box 36 wide at x 0 reaches from -18 to 18.
    tile->myBoxInformation = {{0, 0}, {tileWidth, 20}};
    pool->poolObject = tile;
    pool->PoolManagerSet();
    l->looperPoolingManager = pool;
    l->loopBoxInformation = {{0, 0}, {boxWidth, 20}};
    l->moveSpeed = speed;
    l->isMoveToRight = right;
    return l;
  }
  static std::vector<float> TileXs(LooperController* l) {
    std::vector<float> xs;
    for (auto& r : l->looperPoolingManager->popList) xs.push_back(r->gameObject()->transform.Position().x);
    // Sorted so that neighbours on screen are neighbours in the list, whatever order the pool
    // keeps them in.
    std::sort(xs.begin(), xs.end());
    return xs;
  }

  rt::Random random;
};

TEST_F(SubwayTest, LoopersPlaceEnoughTilesAndNeverShowAGap) {
  struct Case {
    float box, tile, speed;
    bool right;
    size_t tiles;
  };
  // The expected count is box / tile + 1: 36 / 18 gives 2 + 1 = 3, and 180 / 60 gives 3 + 1 = 4.
  // The extra tile covers the side from which the strip is moving away.
  const Case cases[] = {{36, 18, 36, false, 3}, {180, 90, 36, true, 3}, {180, 60, 12, false, 4}, {90, 30, 50, true, 4}};
  for (const Case& c : cases) {
    LooperController* l = MakeLooper("Looper", c.box, c.tile, c.speed, c.right);
    l->Init();
    ASSERT_EQ(l->looperPoolingManager->popList.size(), c.tiles) << c.box << "/" << c.tile;
    for (int f = 0; f < 600; ++f) {
      l->Step(static_cast<float>(kDt));
      std::vector<float> xs = TileXs(l);
      ASSERT_EQ(xs.size(), c.tiles);
      for (size_t i = 1; i < xs.size(); ++i) ASSERT_NEAR(xs[i] - xs[i - 1], c.tile, 0.01) << "frame " << f;
      // The strip always covers the whole box.
      float half = c.box / 2, th = c.tile / 2;
      // The outer edges of the first and last tile must reach the box sides. The 0.01 allows for
      // rounding that builds up over 600 steps.
      ASSERT_LE(xs.front() - th, -half + 0.01);
      ASSERT_GE(xs.back() + th, half - 0.01);
    }
    rt::Destroy(l->gameObject());
    Frame();
  }
}

TEST_F(SubwayTest, ATileOnlyTouchingTheBoxEdgeIsNotRecycledYet) {
  LooperController* l = MakeLooper("Looper", 36, 18, 18, false);
  l->Init();  // tiles at -9, 9, 27: the last one touches the right edge
  std::vector<float> xs = TileXs(l);
  EXPECT_EQ(xs, (std::vector<float>{-9, 9, 27}));
  // Moving left by 18 puts the first tile at -27: its right edge touches -18.
  l->Step(1.0f);
  xs = TileXs(l);
  EXPECT_FLOAT_EQ(xs.front(), -27) << "touching still overlaps";
  // Moves 0.18 further, which puts the first tile's right edge at -18.18, outside the box. It goes
  // one width behind the last tile, from 8.82 to 26.82, and the new first tile is the one at
  // -9.18.
  l->Step(0.01f);
  xs = TileXs(l);
  EXPECT_GT(xs.front(), -27) << "past the edge it is recycled behind the last";
}

// Adds the stage with its station, doors and two loopers, and the stop button inside its close-up.
// The button must be initialised before the stage that refers to it, which Start takes care of.
class SubwayStopTest : public SubwayTest {
 protected:
  void SetUp() override {
    SubwayTest::SetUp();
    rt::GameObject* go = MakeObj("StageSubway");
    subway = go->AddComponent<StageSubway>();
    loop = Clip("test/trainLoop");
    subway->subwayLoopClip = loop;
    // Starts hidden, so finding it active later shows that the stop or the reload switched it on.
    subway->stationObj = MakeObj("Station", go, false);
    subway->stationObj->transform.SetPosition({0, 90, 0});
    subway->doorLeft = MakeObj("DoorLeft", go);
    subway->doorRight = MakeObj("DoorRight", go);
    subway->mountainLooper = MakeLooper("Mountains", 180, 90, 36, false);
    subway->cloudLooper = MakeLooper("Clouds", 180, 60, 12, false);
    rt::GameObject* pop = MakeObj("StopButtonPop", nullptr, false);
    stopPop = pop->AddComponent<PopEvent>();
    button = pop->AddComponent<PopEventSubwayStopButton>();
    button->saveId = "SubwaySeats";
    button->passwordLength = 4;
    // One digit per seat, where -1 stands for an empty seat. The default has 0 on the first seat,
    // for the rabbit that lies there.
    button->staticPassword = {1, 3, 0, 2};
    button->defaultPassword = {0, -1, -1, -1};
    button->buttonRen = MakeObj("Button", pop)->AddComponent<rt::SpriteRenderer>();
    // Two empty sprites are enough, as the tests compare pointers and not pictures.
    up = std::make_shared<rt::Sprite>();
    down = std::make_shared<rt::Sprite>();
    button->buttonSpriteUp = up;
    button->buttonSpriteDown = down;
    subway->popEventSubwayStopButton = button;
  }
  void Start(bool reset) {
    gm->isReset = reset;
    button->DoInit();
    subway->DoInit();
    // Lowered again so that whatever runs after the start sees an ordinary session.
    gm->isReset = false;
  }
  // Null means that the stage holds no source for the train loop, as after a reload in the stopped
  // state.
  AudioSourcePool* LoopSource() { return subway->bgmSourcePool.Get(); }

  StageSubway* subway = nullptr;
  PopEvent* stopPop = nullptr;
  PopEventSubwayStopButton* button = nullptr;
  rt::AudioClipRef loop;
  rt::SpritePtr up, down;
};

TEST_F(SubwayStopTest, TheStopRunsItsTimelineAndIsSavedAtItsFirstStep) {
  Start(true);
  ASSERT_NE(LoopSource(), nullptr) << "the train runs with its loop";
  EXPECT_TRUE(LoopSource()->Source()->IsPlaying());
  EXPECT_EQ(button->buttonRen->sprite, up);
  // Opened first, so that there is a close-up for the stop to close.
  stopPop->PopOn();
  subway->PlayStopAnimation();
  EXPECT_TRUE(subway->IsStop()) << "saved at once";
  // Reading the key as an int still gives the default 0, although IsStop is already true.
  EXPECT_EQ(dm->GetInt("StageSave.Subway.isSubwayStop", 0), 0) << "a flag, not an int";
  EXPECT_EQ(button->buttonRen->sprite, down);
  EXPECT_TRUE(ui->allLockReason.IsLock());
  subway->PlayStopAnimation();  // a second press changes nothing
  Seconds(0.2);
  EXPECT_FALSE(stopPop->isOn) << "the close-up closes at the beep";
  Seconds(1.0);
  Seconds(2.0);
  // Both loopers slow to 70 % of their own speed: 36 becomes 25.2 and 12 becomes 8.4.
  EXPECT_NEAR(subway->mountainLooper->moveSpeed, 36 * 0.7f, 0.01);
  EXPECT_NEAR(subway->cloudLooper->moveSpeed, 12 * 0.7f, 0.01);
  EXPECT_TRUE(subway->stationObj->ActiveSelf());
  // The station is still moving here, about 3.2 seconds after the press, so the check allows 20
  // units either way. At its resting place the later check is far tighter.
  EXPECT_NEAR(subway->stationObj->transform.Position().x, 200, 20) << "the station comes into view";
  Seconds(5.1);
  EXPECT_FLOAT_EQ(subway->stationObj->transform.Position().x, -800);
  EXPECT_TRUE(ui->allLockReason.IsLock()) << "the doors are still opening";
  // About 9.6 seconds have passed since the press. The station was already in place at 8.3, but
  // the lock is held until the doors are open.
  Seconds(1.3);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_EQ(subway->doorLeft->transform.LocalPosition(), (rt::Vec3{-31, 9, 0}));
  EXPECT_EQ(subway->doorRight->transform.LocalPosition(), (rt::Vec3{20, 0, 0}));
  EXPECT_NEAR(subway->mountainLooper->moveSpeed, 36 * 0.7f, 0.01) << "they keep running at 70 %";

  // A reload in the stopped state: station in, doors open, no train sound.
  subway->bgmSourcePool = nullptr;
  subway->doorLeft->transform.SetLocalPosition({0, 0, 0});
  subway->stationObj->SetActive(false);
  Start(false);
  EXPECT_EQ(LoopSource(), nullptr);
  EXPECT_TRUE(subway->stationObj->ActiveSelf());
  EXPECT_FLOAT_EQ(subway->stationObj->transform.Position().x, -800);
  EXPECT_EQ(subway->doorLeft->transform.LocalPosition(), (rt::Vec3{-31, 9, 0}));
  EXPECT_EQ(button->buttonRen->sprite, down);
}

TEST_F(SubwayStopTest, TheSceneClearTakesBackOnlyASourceStillPlayingTheLoop) {
  // Without a stop: leaving the scene silences the loop.
  Start(true);
  AudioSourcePool* s = LoopSource();
  ASSERT_NE(s, nullptr);
  gm->clearSceneAction.Invoke();
  EXPECT_FALSE(s->isActive);

  // After a stop the loop fades back to its pool; another user takes that
  // source; the scene clear must leave it alone.
  gm->clearSceneAction.Clear();
  subway->bgmSourcePool = nullptr;
  Start(true);
  s = LoopSource();
  ASSERT_NE(s, nullptr);
  subway->PlayStopAnimation();
  Seconds(9);
  EXPECT_FALSE(s->isActive) << "faded out and returned";
  rt::AudioClipRef other = Clip("test/other");
  AudioSourcePool* taken = SoundExtensions::PopLoopPlay(other);
  // The premise of the last two checks: if the pool gave out a different source, they would pass
  // without proving anything.
  ASSERT_EQ(taken, s) << "the pool hands the same source out again";
  gm->clearSceneAction.Invoke();
  EXPECT_TRUE(taken->isActive) << "someone else's sound is not stopped";
  EXPECT_TRUE(taken->Source()->IsPlaying());
}

// Adds a bench of four seats in a row and four pools of dolls. A seat's digit comes from what sits
// on it, and CheckSeatPassword has to be called after each change before the digits are read.
class SubwaySeatTest : public SubwayStopTest {
 protected:
  void SetUp() override {
    SubwayStopTest::SetUp();
    rt::GameObject* sg = MakeObj("SeatBench");
    seats = sg->AddComponent<GroundSpace>();
    // Tile (0, 0) is locked because of the lying rabbit, and RemoveRabbitSeatLock takes out that
    // entry.
    seats->lockV2List = {{0, 0}, {2, 0}, {3, 0}};
    button->seatGroundSpace = seats;
    button->passwordV2IntArray = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    rabbit = Kind(0);
    button->rabbitDollItem = rabbit;
    for (int k = 0; k < 4; ++k) {
      auto* pool = MakeObj("DollPool" + std::to_string(k))->AddComponent<PoolingManagerBase>();
      rt::GameObject* t = MakeObj("Doll", pool->gameObject(), false);
      auto* bo = t->AddComponent<BuildObject>();
      bo->myCol = t->AddComponent<rt::BoxCollider2D>();
      pool->poolObject = bo;
      pool->PoolManagerSet();
      pools.push_back(pool);
      PopEventSubwayStopButton::DollPaswordInformation info;
      info.dollBuildObject = bo;
      // The position in this list is the doll's digit: a doll from pool 3 placed on seat 1 makes
      // the second digit 3.
      button->dollPaswordInformations.push_back(info);
    }
  }
  BuildObject* Place(int kind, int seat) {
    auto* bo = pools[static_cast<size_t>(kind)]->PopObject<BuildObject>();
    bo->Obj()->SetActive(true);
    // Seats the doll directly, without a player's placing. The tests also use it for seats 2 and
    // 3, whose tiles SetUp lists as locked.
    seats->AddChildObject(bo, {seat, 0});
    return bo;
  }
  std::vector<int> Digits() {
    std::vector<int> v;
    for (auto& s : button->passwordSavers) v.push_back(s.GetValue());
    return v;
  }
  GroundSpace* seats = nullptr;
  ItemInformation* rabbit = nullptr;
  std::vector<PoolingManagerBase*> pools;
};

TEST_F(SubwaySeatTest, SeatDigitsFollowTheRabbitAndTheDolls) {
  Start(true);
  button->CheckSeatPassword();
  EXPECT_EQ(Digits(), (std::vector<int>{0, -1, -1, -1})) << "the lying rabbit counts on seat 0";
  BuildObject* duck = Place(3, 1);
  button->CheckSeatPassword();
  EXPECT_EQ(Digits(), (std::vector<int>{0, 3, -1, -1}));
  // Owning the rabbit is what empties seat 0: its digit goes from 0 to -1, while the lock on its
  // tile is lifted by the separate call below.
  items->AddItemToHero(rabbit, true);  // the rabbit picked up
  button->RemoveRabbitSeatLock();
  EXPECT_EQ(std::count(seats->lockV2List.begin(), seats->lockV2List.end(), rt::Vec2i{0, 0}), 0);
  button->CheckSeatPassword();
  EXPECT_EQ(Digits(), (std::vector<int>{-1, 3, -1, -1})) << "taken: seat 0 is empty";
  seats->RemoveChildObject(duck, false);
  // These three give 1, 3, 0 against the answer 1, 3, 0, 2, so one doll is still missing and the
  // puzzle must stay unsolved.
  Place(1, 0);
  Place(3, 1);
  Place(0, 2);
  button->CheckSeatPassword();
  EXPECT_EQ(Digits(), (std::vector<int>{1, 3, 0, -1}));
  EXPECT_FALSE(button->IsSolved());
  BuildObject* bear = Place(2, 3);
  button->CheckSeatPassword();
  EXPECT_TRUE(button->IsSolved());
  EXPECT_FALSE(bear->myCol->Enabled()) << "solved: seated dolls can no longer be taken";

  // A reload: the rabbit's tile is locked again by the scene, freed at start;
  // the solved seats are disabled again.
  seats->lockV2List = {{0, 0}, {2, 0}, {3, 0}};
  bear->myCol->SetEnabled(true);
  Start(false);
  EXPECT_EQ(std::count(seats->lockV2List.begin(), seats->lockV2List.end(), rt::Vec2i{0, 0}), 0);
  EXPECT_FALSE(bear->myCol->Enabled());
  EXPECT_EQ(Digits(), (std::vector<int>{1, 3, 0, 2})) << "the doll on seat 0 keeps its digit";
}

TEST_F(SubwaySeatTest, SpeedRunDrawsAFreshOrderOfTheFourDolls) {
  button->isResetRandom = true;
  button->passwordKindsLength = 4;
  std::set<std::vector<int>> draws;
  // Fixed seeds make the ten draws repeatable. Each must use four different digits, and more than
  // four of the 24 possible orders must turn up, so a constant answer fails.
  for (int seed = 1; seed <= 10; ++seed) {
    random.Seed(static_cast<uint64_t>(seed));
    gm->playMode = GameManager::PlayMode::SpeedRun;
    Start(true);
    std::vector<int> a;
    for (auto& s : button->answerSavers) a.push_back(s.GetValue());
    EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 4u);
    draws.insert(a);
  }
  EXPECT_GT(draws.size(), 4u);
}

// Builds a route map of nine turning pieces around one PopEventSubwayMap. A piece passes its tap
// to the map, whose savers hold the turns, and the map is solved when all nine are 0.
class SubwayMapTest : public SubwayTest {
 protected:
  void SetUp() override {
    SubwayTest::SetUp();
    rt::GameObject* pop = MakeObj("RouteMapPop");
    popEvent = pop->AddComponent<PopEvent>();
    map = pop->AddComponent<PopEventSubwayMap>();
    map->saveId = "SubwayMap";
    map->passwordLength = 9;
    map->passwordKindsLength = 4;
    map->staticPassword = std::vector<int>(9, 0);
    map->defaultPassword = {3, 2, 1, 0, 2, 3, 1, 0, 2};
    // A value is a number of quarter turns: 3 gives 270 degrees, which the first test reads from
    // piece 0.
    for (int v = 0; v < 4; ++v) map->subwayMapPasswordInformations.push_back({{0, 0, 90.f * v}});
    for (int i = 0; i < 9; ++i) {
      rt::GameObject* p = MakeObj("Piece" + std::to_string(i), pop);
      // A grid of three by three with 18 between centres, filled from the top left: piece 0 is at
      // (-18, 18), piece 4 at (0, 0) and piece 8 at (18, -18).
      p->transform.SetLocalPosition({18.f * (i % 3 - 1), 18.f * (1 - i / 3), 0});
      auto* piece = p->AddComponent<PopEventSubwayMapPiece>();
      piece->popEventSubwayMap = map;
      map->popEventSubwayMapPieces.push_back(piece);
    }
    map->downPanelTrf = MakeObj("Panel", pop);
    map->blackGround = MakeObj("Black", pop)->AddComponent<rt::SpriteRenderer>();
    clearClip = Clip("test/clear");
    map->clearClip = clearClip;
    map->scissorsCol = MakeObj("Scissors", pop)->AddComponent<rt::BoxCollider2D>();
    map->fieldOpenObj = MakeObj("FieldOpen", nullptr, false);
    map->fieldCloseObj = MakeObj("FieldClose");
  }
  void Start(bool reset) {
    gm->isReset = reset;
    map->DoInit();
    gm->isReset = false;
  }
  void Tap(int piece, int times) {
    for (int i = 0; i < times; ++i) map->popEventSubwayMapPieces[static_cast<size_t>(piece)]->ClickThis();
  }
  PopEvent* popEvent = nullptr;
  PopEventSubwayMap* map = nullptr;
  rt::AudioClipRef clearClip;
};

TEST_F(SubwayMapTest, TheSolvingTapHoldsTheCloseLockAndTheClearRunsOnce) {
  Start(true);
  EXPECT_FALSE(map->scissorsCol->Enabled());
  EXPECT_FLOAT_EQ(map->popEventSubwayMapPieces[0]->gameObject()->transform.LocalEulerAngles().z, 270);
  // Each tap adds one turn and 4 wraps to 0, so a piece needs (4 - default) % 4 taps: a default of
  // 3 needs one, 1 needs three and 0 none.
  const int taps[9] = {1, 2, 3, 0, 2, 1, 3, 0, 2};
  for (int i = 0; i < 6; ++i) Tap(i, taps[i]);
  // Pieces 6 and 8 are each left one tap short, and piece 7 needs none. Their last taps then come
  // 0.1 seconds apart, so both turns are under way together.
  Tap(6, 2);
  Tap(8, 1);
  Seconds(0.5);
  Tap(6, 1);
  Seconds(0.1);
  Tap(8, 1);  // the solving tap while piece 6 still turns: two turns end solved
  EXPECT_TRUE(map->IsSolved());
  EXPECT_TRUE(ui->popEventCloseLockReason.IsLock()) << "from the solving tap";
  Tap(0, 1);
  EXPECT_EQ(map->passwordSavers[0].GetValue(), 0) << "a solved map ignores taps";
  Seconds(0.6);
  EXPECT_TRUE(ui->popEventCloseLockReason.IsLock()) << "until the panel starts to slide";
  Seconds(0.2);
  EXPECT_FALSE(ui->popEventCloseLockReason.IsLock());
  EXPECT_TRUE(map->scissorsCol->Enabled());
  EXPECT_TRUE(map->fieldOpenObj->ActiveSelf());
  Seconds(1.5);
  EXPECT_EQ(Starts(clearClip), 1) << "two turns ending solved clear the map once";
  EXPECT_EQ(map->downPanelTrf->transform.LocalPosition(), (rt::Vec3{0, -95, 0}));
  // The outer pieces move 2 towards the centre, from -18 to -16, while the middle piece stays at
  // 0.
  EXPECT_FLOAT_EQ(map->popEventSubwayMapPieces[0]->gameObject()->transform.LocalPosition().x, -16) << "closed up";
  EXPECT_FLOAT_EQ(map->popEventSubwayMapPieces[4]->gameObject()->transform.LocalPosition().x, 0);

  // A reload of the solved map: panel down, scissors free, pieces unmoved.
  map->downPanelTrf->transform.SetLocalPosition({0, 0, 0});
  map->scissorsCol->SetEnabled(false);
  // Back to the open position, so the check after the reload can tell that a start does not close
  // the pieces up again.
  map->popEventSubwayMapPieces[0]->gameObject()->transform.SetLocalPosition({-18, 18, 0});
  Start(false);
  EXPECT_EQ(map->downPanelTrf->transform.LocalPosition(), (rt::Vec3{0, -95, 0}));
  EXPECT_TRUE(map->scissorsCol->Enabled());
  EXPECT_FLOAT_EQ(map->popEventSubwayMapPieces[0]->gameObject()->transform.LocalPosition().x, -18);
  EXPECT_EQ(Starts(clearClip), 1);
}

// Places a sleeper on tile (-2, 2) and, hidden, the awake man on (-4, 0). Positions divide by 18
// to give tiles.
class SubwaySleeperTest : public SubwayTest {
 protected:
  void SetUp() override {
    SubwayTest::SetUp();
    rt::GameObject* go = MakeObj("Sleeper");
    go->transform.SetPosition({-36, 36, 0});  // tile (-2, 2)
    sleeper = go->AddComponent<EventActionSubwaySleepboy>();
    sleeper->sleeperObj = MakeObj("Body", go);
    sleeper->jumpTrf = sleeper->sleeperObj;
    sleeper->wakeUpManObj = MakeObj("Man", nullptr, false);
    sleeper->wakeUpManObj->transform.SetPosition({-72, 0, 0});  // tile (-4, 0)
    // Offsets from the sleeper's own tile: (-2, 2) plus these gives (-2, 1) and (-1, 1), the tiles
    // from which a clash wakes him. The standing list is added to the man's tile instead.
    sleeper->makeSoundCheckPositions = {{0, -1}, {1, -1}};
    sleeper->makeSoundCheckPositionsStanding = {{1, 0}, {0, -1}};
    seats = MakeObj("Seats")->AddComponent<GroundSpace>();
    seats->lockV2List = {{0, 0}, {2, 0}, {3, 0}};
    sleeper->groundSpace = seats;
    // Waking takes these two tiles out of the bench's lock list, which leaves (0, 0).
    sleeper->deletePutSpaces = {{2, 0}, {3, 0}};
  }
  void Start(bool reset) {
    gm->isReset = reset;
    sleeper->DoInit();
    gm->isReset = false;
  }
  void Hold(ItemInformation* kind) {
    items->AddItemToHero(kind, true);
    // The new item is the last one, so its index is the count less one.
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
  }
  void HeroOn(int x, int y) { hero->gameObject()->transform.SetPosition({18.f * x, 18.f * y, 0}); }
  EventActionSubwaySleepboy* sleeper = nullptr;
  GroundSpace* seats = nullptr;
};

TEST_F(SubwaySleeperTest, OnlyAClashFromHisTilesWakesHimAndHisSeatsStayFree) {
  Start(true);
  struct Case {
    int x, y;
    bool wakes;
  };
  // The waking case comes last, because he stays awake afterwards. (-2, 0) and (-3, 1) are near
  // him but not among his tiles.
  for (const Case& c : {Case{-2, 0, false}, Case{0, 1, false}, Case{-3, 1, false}, Case{-1, 1, true}}) {
    HeroOn(c.x, c.y);
    sleeper->TryWakeUpHero();
    EXPECT_EQ(sleeper->IsAwake(), c.wakes) << c.x << "," << c.y;
  }
  EXPECT_TRUE(ui->allLockReason.IsLock());
  Seconds(2.5);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_TRUE(sleeper->wakeUpManObj->ActiveSelf());
  EXPECT_FALSE(sleeper->sleeperObj->ActiveSelf());
  EXPECT_EQ(seats->lockV2List, (std::vector<rt::Vec2i>{{0, 0}})) << "his two seats are free";

  // Awake, a clash next to the standing man does not wake him again.
  HeroOn(-3, 0);
  sleeper->TryWakeUpHero();
  EXPECT_FALSE(ui->allLockReason.IsLock());

  // Every start after he woke frees his seats again.
  seats->lockV2List = {{0, 0}, {2, 0}, {3, 0}};
  Start(false);
  EXPECT_EQ(seats->lockV2List, (std::vector<rt::Vec2i>{{0, 0}}));
  EXPECT_TRUE(sleeper->wakeUpManObj->ActiveSelf());
}

TEST_F(SubwaySleeperTest, TheCymbalActionWithNoMonkeyInHandDoesNothing) {
  rt::GameObject* go = MakeObj("StageSubway");
  auto* subway = go->AddComponent<StageSubway>();
  Start(true);
  // A tile that wakes him in the test above, so what keeps him asleep here is the missing monkey
  // and not the distance. Both an empty hand and another item are tried.
  HeroOn(-1, 1);
  subway->PlayMonkeyCymbalsAnimation();
  Hold(Kind(1));
  subway->PlayMonkeyCymbalsAnimation();
  EXPECT_FALSE(sleeper->IsAwake());
}

}  // namespace
