// Hero movement: which walk orders are taken, the diagonal correction,
// arrival (actions, saving, facing), cancel hooks, approach selection and
// step-on taps.
#include <cmath>
#include <string>
#include <vector>

#include "../StageTestWorld.h"
#include "core/MyExtensions.h"
#include "stage/actions/EventObject.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"

namespace {

// SetUp makes just the managers. Tests call Hero() themselves, because those with walls must place
// them and scan the grid before the hero appears.
class MoveTest : public StageTestWorld {
 protected:
  void SetUp() override {
    StageTestWorld::SetUp();
    MakeDataManager();
    gm = MakeGameManager();
  }
  void Hero(rt::Vec2i tile = {0, 0}) {
    MakeHero(tile);
    Frame();
  }
  CharacterMoveController& Mover() { return *hero.mover; }
  void WalkTo(rt::Vec2i tile, std::function<void()> end = nullptr, std::function<void()> cancel = nullptr) {
    // The final false means the order is not forced, so the refusals tested below apply to it. A
    // forced order passes true.
    Mover().SearchPathAndMove(Centre(tile), nullptr, std::move(end), std::move(cancel), false);
  }
  GameManager* gm = nullptr;
};

TEST_F(MoveTest, WalksToTheTappedTileAndSavesThePosition) {
  Hero();
  bool endRanWhileMoving = false;
  // The end action records isMoving from inside the walk: it must run before the flag is cleared,
  // which is why its value is captured here and checked afterwards.
  WalkTo({3, 2}, [&] { endRanWhileMoving = Mover().isMoving; });
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{3, 2}));
  EXPECT_TRUE(endRanWhileMoving);
  EXPECT_EQ(DataManager::Instance()->GetHeroPosition().xy(), Centre({3, 2}));
}

// A pair of callbacks: one puts the mover into a state that refuses orders, the other takes it out
// again.
struct RefusalCase {
  const char* name;
  std::function<void(CharacterMoveController&)> block;
  std::function<void(CharacterMoveController&)> unblock;
};

class RefusedOrderTest : public MoveTest, public ::testing::WithParamInterface<RefusalCase> {};

// The order is given while blocked, and the hero is checked twice. The second wait, after the
// block is lifted, shows that the order was thrown away and does not start late.
TEST_P(RefusedOrderTest, OrderIsDroppedNotQueued) {
  Hero();
  const RefusalCase& c = GetParam();
  c.block(Mover());
  WalkTo({3, 0});
  Seconds(0.5);
  EXPECT_FALSE(Mover().isMoving);
  EXPECT_EQ(HeroTile(), (rt::Vec2i{0, 0}));
  c.unblock(Mover());
  Seconds(0.5);
  EXPECT_FALSE(Mover().isMoving);
  EXPECT_EQ(HeroTile(), (rt::Vec2i{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Locks, RefusedOrderTest,
    ::testing::Values(
        RefusalCase{"MoveLock", [](CharacterMoveController& m) { m.moveLockReason.AddLockReason("Pop"); },
                    [](CharacterMoveController& m) { m.moveLockReason.RemoveLockReason("Pop"); }},
        RefusalCase{"SeveralReasons",
                    [](CharacterMoveController& m) {
                      // Two reasons are held at once, and the matching unblock removes both with a
                      // single ClearLockReasons().
                      m.moveLockReason.AddLockReason("Pop");
                      m.moveLockReason.AddLockReason("Init");
                    },
                    [](CharacterMoveController& m) { m.moveLockReason.ClearLockReasons(); }},
        RefusalCase{"Raised", [](CharacterMoveController& m) { m.myTileHeight = 1; },
                    [](CharacterMoveController& m) { m.myTileHeight = 0; }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(MoveTest, SameFloorTargetIsRefusedUntilAScriptedMove) {
  Hero();
  WalkTo({2, 0});
  ASSERT_TRUE(WalkDone());
  // Teleport moves the hero but leaves the remembered target at (2, 0), which is why the next
  // order there counts as a repeat.
  Mover().Teleport(rt::Vec2i{0, 0}, false);
  WalkTo({2, 0});  // the same tile again: ignored, though the hero is elsewhere now
  Seconds(0.5);
  EXPECT_EQ(HeroTile(), (rt::Vec2i{0, 0}));

  // A scripted move makes the mover forget that target, so the same order to (2, 0) is taken
  // afterwards.
  Mover().PlayAutoMove(Centre({0, 1}), 0.1f);
  Seconds(0.3);
  EXPECT_EQ(HeroTile(), (rt::Vec2i{0, 1}));
  WalkTo({2, 0});
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{2, 0}));
}

TEST_F(MoveTest, ForcedOrderToTheSameTargetIsTaken) {
  Hero();
  WalkTo({2, 0});
  ASSERT_TRUE(WalkDone());
  Mover().Teleport(rt::Vec2i{0, 0}, false);
  // The same set-up as the refused repeat, but the last argument is true, which lets the order
  // past the same-target check.
  Mover().SearchPathAndMove(Centre({2, 0}), nullptr, nullptr, nullptr, true);
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{2, 0}));
}

// The second order replaces a running walk and raises its hook, giving 1. MoveOff(false) then
// drops the second walk without raising its hook, and the third order finds nothing left to
// cancel, so the count stays 1.
TEST_F(MoveTest, NewOrderRaisesThePreviousCancelHookButStoppingNever) {
  Hero();
  int cancels = 0;
  WalkTo({4, 0}, nullptr, [&] { ++cancels; });
  Frames(3);
  WalkTo({0, 4}, nullptr, [&] { ++cancels; });
  EXPECT_EQ(cancels, 1);
  Frames(3);
  Mover().MoveOff(false);
  WalkTo({-3, 0});
  EXPECT_EQ(cancels, 1);
}

TEST_F(MoveTest, WalkEndingShortFacesTheAskedTile) {
  Wall({3, 0});
  Scan();
  Hero();
  WalkTo({3, 0});
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{2, 0}));
  // He stops on (2, 0) and looks right, toward the blocked tile that was asked for.
  EXPECT_EQ(Mover().lastFacing, (rt::Vec2{1, 0}));

  // During a room change the hero does not turn.
  gm->isRoomChanging = true;
  // This step aside changes the remembered target; a second unforced order straight to (3, 0)
  // would be refused as a repeat.
  WalkTo({2, 1});
  ASSERT_TRUE(WalkDone());
  WalkTo({3, 0});
  // Facing down is set by hand after the order is given, so a turn toward the tile on the right at
  // arrival would show.
  Mover().lastFacing = {0, -1};
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(Mover().lastFacing, (rt::Vec2{0, -1}));
}

TEST_F(MoveTest, UnreachableTileWalksToTheNearestReachableOne) {
  // Tile (4, 0) is walkable but walled in on all four sides.
  for (rt::Vec2i w : {rt::Vec2i{3, 0}, {5, 0}, {4, 1}, {4, -1}}) Wall(w);
  Scan();
  Hero();
  WalkTo({4, 0});
  ASSERT_TRUE(WalkDone());
  // The four side tiles are walls, so the nearest open ones are the corners (3, 1), (3, -1), (5,
  // 1) and (5, -1). The test accepts whichever is chosen.
  rt::Vec2i t = HeroTile();
  EXPECT_EQ(std::abs(t.x - 4), 1);
  EXPECT_EQ(std::abs(t.y), 1);
}

// The marker marks the asked tile, a blocked one too; a point off the walk grid
// (the void round a room) is marked where the hero is really going.
TEST_F(MoveTest, TheWalkMarkerNeverStandsInTheVoid) {
  Wall({3, 0});
  Scan();
  Hero();
  auto* flag = rt::World::Get().CreateObject("Flag")->AddComponent<MoveTargetFlag>();
  Mover().targetFlag = flag;
  // Reads the tile from the marker's world position, so it reports where the marker stands and not
  // what the mover meant.
  auto markedTile = [&] { return MyExtensions::GetTilePosition(flag->gameObject()->transform.Position().xy()); };

  WalkTo({3, 0});
  // The marker is read in mid-walk, while the hero is still on his way, hence the check of
  // isMoving before it.
  Frames(3);
  ASSERT_TRUE(Mover().isMoving);
  EXPECT_EQ(markedTile(), (rt::Vec2i{3, 0})) << "a blocked tile in the room is marked";
  ASSERT_TRUE(WalkDone());

  WalkTo({0, 9});  // three tiles above the grid's top row
  Frames(3);
  ASSERT_TRUE(Mover().isMoving);
  EXPECT_TRUE(flag->gameObject()->ActiveSelf());
  EXPECT_EQ(markedTile(), (rt::Vec2i{0, 6})) << "the top row, where the walk ends";
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{0, 6}));
}

TEST_F(MoveTest, ArrivalActionThatTeleportsKeepsItsOwnSavedPosition) {
  Hero();
  // The arrival action saves (-3, -3). If the walk then stored its own end, (2, 0) would overwrite
  // it; the extra 0.3 s gives such a late write time to appear.
  WalkTo({2, 0}, [&] { Mover().Teleport(Centre({-3, -3}), true); });
  ASSERT_TRUE(WalkDone());
  Seconds(0.3);
  EXPECT_EQ(HeroTile(), (rt::Vec2i{-3, -3}));
  EXPECT_EQ(DataManager::Instance()->GetHeroPosition().xy(), Centre({-3, -3}));
  EXPECT_FALSE(Mover().isMoving);
}

TEST_F(MoveTest, StopWithoutActionDropsTheArrivalAction) {
  Hero();
  int ends = 0;
  WalkTo({4, 0}, [&] { ++ends; });
  Frames(5);
  // The false argument stops the walk without running its end action. The second that follows
  // shows that neither the action nor the walk comes back.
  Mover().MoveOff(false);
  Seconds(1);
  EXPECT_EQ(ends, 0);
  EXPECT_NE(HeroTile(), (rt::Vec2i{4, 0}));
}

// The diagonal correction, driven directly: the agent was asked for tile
// (3, 3) and the path came back ending at (2, 2).
struct DiagonalCase {
  const char* name;
  std::vector<rt::Vec2i> walls;
  std::vector<rt::Vec2i> islandWalls;  // walls that cut a tile off from the hero
  rt::Vec2i expected;                  // where the agent is sent next
  rt::Vec2i expectedLast;              // lastDestination
};

class DiagonalCorrectionTest : public MoveTest, public ::testing::WithParamInterface<DiagonalCase> {};

// From a path ending at (2, 2) with (3, 3) asked, the first candidate joins the asked column to
// the path's row, (3, 2), and the second joins the path's column to the asked row, (2, 3). A
// candidate must be open and within the hero's reach.
TEST_P(DiagonalCorrectionTest, PicksTheAskedColumnThenTheAskedRow) {
  const DiagonalCase& c = GetParam();
  for (rt::Vec2i w : c.walls) Wall(w);
  for (rt::Vec2i w : c.islandWalls) Wall(w);
  Scan();
  Hero();
  HeroPathAgent& agent = *hero.agent;
  // The asked tile is written straight into the agent and FlagOn() is handed the path's end, so no
  // real search decides the outcome.
  agent.destination = rt::Vec3(Centre({3, 3}));
  Mover().isFlagOn = false;
  Mover().FlagOn(rt::Vec3(Centre({2, 2})));
  EXPECT_EQ(MyExtensions::GetTilePosition(agent.destination.xy()), c.expected);
  EXPECT_EQ(MyExtensions::GetTilePosition(Mover().lastDestination.xy()), c.expectedLast);
}

// In the third case both candidates are walls: the agent keeps its destination (3, 3), while
// lastDestination records the real end (2, 2). In the island case (3, 2) has walls on its four
// sides, so the choice falls to (2, 3).
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagonalCorrectionTest,
    ::testing::Values(DiagonalCase{"AskedColumn", {{3, 3}}, {}, {3, 2}, {3, 2}},
                      DiagonalCase{"AskedRow", {{3, 3}, {3, 2}}, {}, {2, 3}, {2, 3}},
                      DiagonalCase{"NeitherKeepsTheFirstPath", {{3, 3}, {3, 2}, {2, 3}}, {}, {3, 3}, {2, 2}},
                      // (3, 2) is open but walled in: the hero could never get there.
                      DiagonalCase{"SkipsAnIsland", {{3, 3}}, {{4, 2}, {3, 1}, {2, 2}}, {2, 3}, {2, 3}}),
    [](const auto& c) { return std::string(c.param.name); });

// These tests pass the approach points themselves, so MakeObject() needs to supply no more than an
// EventObject standing on a tile.
class ApproachTest : public MoveTest {
 protected:
  EventObject* MakeObject(rt::Vec2i tile) {
    auto* go = rt::World::Get().CreateObject("Thing");
    go->transform.SetPosition(rt::Vec3(Centre(tile)));
    return go->AddComponent<EventObject>();
  }
};

TEST_F(ApproachTest, EqualPathsGoToTheEarlierPoint) {
  Hero();
  EventObject* eo = MakeObject({0, 4});
  Mover().SearchPathAndMoveList2({Centre({3, 0}), Centre({-3, 0})}, eo);
  // Probing the points takes some time before the walk begins. Waiting for isMoving first keeps
  // WalkDone() from judging a walk that has not started.
  ASSERT_TRUE(RunUntil([&] { return Mover().isMoving; }));
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{3, 0}));

  Mover().Teleport(rt::Vec2i{0, 0}, false);
  // Both points are three tiles away. Swapping them in the list shows that their order, and not
  // the side they lie on, settles the tie.
  Mover().SearchPathAndMoveList2({Centre({-3, 0}), Centre({3, 0})}, eo);
  ASSERT_TRUE(RunUntil([&] { return Mover().isMoving; }));
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{-3, 0}));
}

TEST_F(ApproachTest, PointReallyReachedWinsOverAShorterOneThatStopsShort) {
  Wall({2, 0});
  Scan();
  Hero();
  EventObject* eo = MakeObject({0, -4});
  // The way to the walled tile (2, 0) stops short after a tile or so and is shorter than the five
  // tiles to (0, 5). Reaching the point counts before length, so (0, 5) wins.
  Mover().SearchPathAndMoveList2({Centre({2, 0}), Centre({0, 5})}, eo);
  ASSERT_TRUE(RunUntil([&] { return Mover().isMoving; }));
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{0, 5}));
}

TEST_F(ApproachTest, RepeatedTapWhileProbingIsIgnored) {
  Hero();
  EventObject* eo = MakeObject({0, 4});
  Mover().SearchPathAndMoveList2({Centre({3, 0}), Centre({-3, 0})}, eo);
  EXPECT_EQ(Mover().lastEventObject.Get(), eo);
  Mover().SearchPathAndMoveList2({Centre({0, 3})}, eo);
  // Still the two points of the first call: the tap on the same object was dropped and did not
  // replace the list.
  EXPECT_EQ(Mover().targetList.size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return Mover().isMoving; }));
  // Once walking, the object can be probed anew.
  EXPECT_EQ(Mover().lastEventObject.Get(), nullptr);
  Mover().SearchPathAndMoveList2({Centre({0, 3})}, eo);
  // With the object released, the new call is accepted and its single point replaces the old pair.
  EXPECT_EQ(Mover().targetList.size(), 1u);
}

TEST_F(ApproachTest, FailedSearchDoesNotLeaveTheObjectDeaf) {
  Hero();
  EventObject* eo = MakeObject({0, 4});
  // A graph that has not been scanned yet: every search fails.
  rt::GridGraphSettings s = NavHost::Nav().Graph().Settings();
  NavHost::Nav().Graph().Configure(s);
  Mover().SearchPathAndMoveList2({Centre({3, 0}), Centre({-3, 0})}, eo);
  Seconds(0.2);
  // lastEventObject is what makes repeated taps be ignored, so a failed search has to clear it.
  // Otherwise the tap after the scan below would be taken for a repeat.
  EXPECT_EQ(Mover().lastEventObject.Get(), nullptr);
  EXPECT_FALSE(Mover().isMoving);

  Scan();
  Mover().SearchPathAndMoveList2({Centre({3, 0}), Centre({-3, 0})}, eo);
  ASSERT_TRUE(RunUntil([&] { return Mover().isMoving; }));
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{3, 0}));
}

TEST_F(ApproachTest, LockTakenWhileProbingDoesNotLeaveTheObjectDeaf) {
  Hero();
  EventObject* eo = MakeObject({0, 4});
  Mover().SearchPathAndMoveList2({Centre({3, 0}), Centre({-3, 0})}, eo);
  // The lock comes after the probe was accepted, so the refusal has to happen when the results are
  // in, and the object must be released there too.
  Mover().moveLockReason.AddLockReason("Pop");
  Seconds(0.2);
  EXPECT_FALSE(Mover().isMoving);
  EXPECT_EQ(Mover().lastEventObject.Get(), nullptr);

  Mover().moveLockReason.RemoveLockReason("Pop");
  Mover().SearchPathAndMoveList2({Centre({3, 0}), Centre({-3, 0})}, eo);
  ASSERT_TRUE(RunUntil([&] { return Mover().isMoving; }));
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{3, 0}));
}

TEST_F(ApproachTest, RefusedUnderTheMoveLockAndWhenRaised) {
  Hero();
  EventObject* eo = MakeObject({0, 4});
  Mover().moveLockReason.AddLockReason("Pop");
  Mover().SearchPathAndMoveList2({Centre({3, 0})}, eo);
  // Checked at once, with no frame between: a refused call must not record the object at all.
  EXPECT_EQ(Mover().lastEventObject.Get(), nullptr);
  // The lock is removed before the hero is raised, so the second refusal can come from his height
  // alone.
  Mover().moveLockReason.RemoveLockReason("Pop");
  Mover().myTileHeight = 1;
  Mover().SearchPathAndMoveList2({Centre({3, 0})}, eo);
  EXPECT_EQ(Mover().lastEventObject.Get(), nullptr);
  Seconds(0.5);
  EXPECT_EQ(HeroTile(), (rt::Vec2i{0, 0}));
}

TEST_F(MoveTest, StoppingOnAStepOnThingTapsItOnce) {
  auto* tcObj = rt::World::Get().CreateObject("TouchController");
  tcObj->AddComponent<TouchController>()->isOn = true;
  auto* plate = rt::World::Get().CreateObject("Plate");
  plate->SetLayer(rt::Layers::Register("Touch"));
  plate->transform.SetPosition(rt::Vec3(Centre({2, 0})));
  // The collider is as large as a tile and centred on (2, 0), so the hero stands inside it when
  // the walk ends.
  plate->AddComponent<rt::BoxCollider2D>()->size = {18, 18};
  auto* thing = plate->AddComponent<TouchThing>();
  thing->isBodyTouch = true;
  int taps = 0;
  thing->myVector3Event.AddListener([&](rt::Vec3) { ++taps; });
  Hero();
  WalkTo({2, 0});
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(taps, 1);
  // A plain thing under the hero does not react to being stood on.
  thing->isBodyTouch = false;
  // Stops the hero again where he stands, on the plate. With isBodyTouch off the count must remain
  // 1.
  Mover().MoveOff(false);
  EXPECT_EQ(taps, 1);
}

}  // namespace
