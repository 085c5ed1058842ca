// Tappable objects: reach points, taps in and out of reach, pop-ups open,
// objects without actions, body-touch objects, arrival and the blink.
#include <vector>

#include "../CountingAction.h"
#include "../StageTestWorld.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/EventAction.h"
#include "stage/actions/EventObject.h"
#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"

namespace {

class EventObjectTest : public StageTestWorld {
 protected:
  void SetUp() override {
    StageTestWorld::SetUp();
    MakeDataManager();
    MakeGameManager();
    MakeHero({0, 0});
    Frame();
  }
  // An object on tile `tile`, usable from the tile below it.
  EventObject* MakeObject(rt::Vec2i tile, bool withAction = true) {
    auto* go = rt::World::Get().CreateObject("Desk");
    go->transform.SetPosition(rt::Vec3(Centre(tile)));
    auto* eo = go->AddComponent<EventObject>();
    eo->eventGetPivots = {{0, -1}};
    if (withAction) action = go->AddComponent<CountingAction>();
    return eo;
  }
  CountingAction* action = nullptr;
};

TEST_F(EventObjectTest, ReachPointsFollowTheCentreTileAndOffsets) {
  EventObject* eo = MakeObject({2, 3});
  eo->transform().SetPosition({2 * 18 + 4, 3 * 18 - 3, 0});  // off-centre: snaps to its tile
  eo->eventOffset = {1, 0};
  eo->eventGetPivots = {{0, -1}, {1, 0}};
  EXPECT_EQ(eo->GetEventCenterPosition(), (rt::Vec3{54, 54, 0}));
  EXPECT_EQ(eo->GetEventCenterPositionInt(), (rt::Vec2i{3, 3}));
  EXPECT_EQ(eo->GetPostionList(), (std::vector<rt::Vec2>{{54, 36}, {72, 54}}));
  EXPECT_TRUE(eo->CheckContains({4, 3}));
  EXPECT_FALSE(eo->CheckContains({3, 3}));
  eo->isUpSpaceMode = true;
  eo->upSpacePivots = {{1, 1}};
  EXPECT_EQ(eo->GetReachPoints(), (std::vector<rt::Vec2>{{1, 1}}));
}

TEST_F(EventObjectTest, ReachIsWithinTwoUnitsInclusive) {
  EventObject* eo = MakeObject({0, 1});  // reach point = the hero's tile centre (0, 0)
  hero.mover->Teleport(rt::Vec2{2.0f, 0}, false);
  EXPECT_TRUE(eo->CheckHeroOnEventGetPosition());
  hero.mover->Teleport(rt::Vec2{2.01f, 0}, false);
  EXPECT_FALSE(eo->CheckHeroOnEventGetPosition());
}

TEST_F(EventObjectTest, TapInReachTurnsTheHeroAndStartsAtOnce) {
  EventObject* eo = MakeObject({0, 1});
  eo->TouchThis({});
  EXPECT_EQ(action->runs, 1);
  EXPECT_EQ(hero.mover->lastFacing, (rt::Vec2{0, 1}));
  EXPECT_FALSE(hero.mover->isMoving);
}

TEST_F(EventObjectTest, TapWithAPopUpOpenDoesNothingEvenInReach) {
  auto* uiObj = rt::World::Get().CreateObject("UIManager");
  UIManager* ui = uiObj->AddComponent<UIManager>();
  auto* pop = rt::World::Get().CreateObject("Pop")->AddComponent<PopEvent>();
  ui->onPopEvents.push_back(pop);
  EventObject* eo = MakeObject({0, 1});
  eo->TouchThis({});
  EXPECT_EQ(action->runs, 0);
}

TEST_F(EventObjectTest, TapOutOfReachWalksThereAndStartsOnArrival) {
  EventObject* eo = MakeObject({3, 3});
  eo->TouchThis({});
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{3, 2}));
  EXPECT_EQ(action->runs, 1);
  EXPECT_EQ(hero.mover->lastFacing, (rt::Vec2{0, 1}));
}

TEST_F(EventObjectTest, ObjectWithoutActionOnlyTurnsAndWalks) {
  EventObject* eo = MakeObject({3, 3}, false);
  eo->TouchThis({});
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{3, 2}));
  eo->TouchThis({});  // in reach now: nothing to start, nothing breaks
  EXPECT_FALSE(hero.mover->isMoving);
}

TEST_F(EventObjectTest, BodyTouchObjectNeverStartsOnArrival) {
  EventObject* eo = MakeObject({3, 3});
  eo->isBodyTouch = true;
  eo->TouchThis({});
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{3, 2}));
  EXPECT_EQ(action->runs, 0);
}

TEST_F(EventObjectTest, HiddenObjectDoesNotStartOnArrival) {
  EventObject* eo = MakeObject({3, 3});
  eo->TouchThis({});
  Frames(3);
  eo->DisableObject();
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(action->runs, 0);
}

TEST_F(EventObjectTest, FixedFacingOverridesTheDirection) {
  EventObject* eo = MakeObject({0, 1});
  eo->isDirStatic = true;
  eo->eventDir4 = Dir4::Right;
  eo->TouchThis({});
  EXPECT_EQ(hero.mover->lastFacing, (rt::Vec2{1, 0}));
}

TEST_F(EventObjectTest, ObjectWithoutReachTilesIsHarmless) {
  EventObject* eo = MakeObject({3, 3});
  eo->eventGetPivots.clear();
  eo->TouchThis({});
  Seconds(0.3);
  EXPECT_FALSE(hero.mover->isMoving);
  EXPECT_EQ(action->runs, 0);
}

}  // namespace

namespace {

TEST_F(EventObjectTest, BlinkHidesAndShowsThePictureUntilStopped) {
  EventObject* eo = MakeObject({3, 3});
  auto* pic = rt::World::Get().CreateObject("Picture", eo->gameObject())->AddComponent<rt::SpriteRenderer>();
  eo->BlankOn();
  EXPECT_FALSE(pic->Enabled());
  Seconds(0.32);
  EXPECT_TRUE(pic->Enabled());
  Seconds(0.3);
  EXPECT_FALSE(pic->Enabled());
  eo->BlankOff();
  EXPECT_TRUE(pic->Enabled());
  Seconds(0.7);
  EXPECT_TRUE(pic->Enabled());
}

}  // namespace

// A tap on an object while the hero is still walking from a floor tap (at any
// point of that walk, also while its path is still being searched) walks him
// to the object and starts it on arrival, as the same tap on a standing hero.
class TapWhileWalkingTest : public EventObjectTest, public ::testing::WithParamInterface<int> {};

TEST_P(TapWhileWalkingTest, WalksToTheObjectAndStartsOnArrival) {
  EventObject* eo = MakeObject({-3, 4});
  hero.mover->SearchPathAndMove(Centre({4, 0}), nullptr, nullptr, nullptr, false);
  Frames(GetParam());
  eo->TouchThis({});
  ASSERT_TRUE(RunUntil([&] { return action->runs > 0; }));
  EXPECT_EQ(action->runs, 1);
  EXPECT_EQ(HeroTile(), (rt::Vec2i{-3, 3}));
}

INSTANTIATE_TEST_SUITE_P(FramesIntoTheWalk, TapWhileWalkingTest, ::testing::Values(0, 1, 2, 5, 12, 30));
