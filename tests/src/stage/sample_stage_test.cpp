// The sample stage scene: it loads without errors, starts, and its layout
// works: paths go round the furniture, the cabinet opens, the key inside it is
// picked up, the door stays shut until it is unlocked and then leads to the
// second room.
#include <string>
#include <vector>

#include "StageTestWorld.h"
#include "engine/scene/loader.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/actions/EventObject.h"
#include "stage/actions/FieldLockerEvent.h"
#include "stage/items/ItemInformation.h"
#include "stage/hero/Hero.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"

namespace {

class SampleStageTest : public StageTestWorld {
 protected:
  // The hero, flag and touch controller are made by hand before the scene is loaded, so they are
  // already there when the stage starts. Each ASSERT stops the set-up before a null pointer is
  // used.
  void SetUp() override {
    StageTestWorld::SetUp();
    MakeDataManager();
    gm = MakeGameManager("Sample");
    std::string err;
    heroObj = rt::SceneLoader::InstantiatePrefab("StageHero", nullptr, &err);
    ASSERT_TRUE(heroObj) << err;
    flag = rt::SceneLoader::InstantiatePrefab("MoveTargetFlag", nullptr, &err);
    ASSERT_TRUE(flag) << err;
    hero.go = heroObj;
    hero.body = heroObj->GetComponent<rt::Rigidbody2D>();
    hero.agent = heroObj->GetComponent<HeroPathAgent>();
    hero.mover = heroObj->GetComponent<CharacterMoveController>();
    hero.mover->targetFlag = flag->GetComponent<MoveTargetFlag>();
    gm->hero = heroObj->GetComponent<Hero>();
    auto* tc = rt::World::Get().CreateObject("TouchController")->AddComponent<TouchController>();
    tc->isOn = true;
    tc->characterMoveController = hero.mover;
    // Loaded additively, so the manager, hero and flag made above stay in the world beside the
    // scene's objects.
    rt::Scene* scene = rt::SceneLoader::LoadNow("StageSample", rt::LoadMode::Additive, &err);
    ASSERT_TRUE(scene) << err;
    // One frame lets the loaded stage start before it is looked up and its layout scanned.
    Frame();
    stage = rt::World::Get().FindFirstOfType<StageInformation>();
    ASSERT_TRUE(stage);
    Scan();
  }
  // Gives null both for a path that does not exist and for an object without an EventObject. Tests
  // that call TouchThis straight on the result depend on the path in the scene file staying as it
  // is.
  EventObject* Thing(const std::string& path) {
    rt::GameObject* go = rt::World::Get().FindByPath(path);
    return go ? go->GetComponent<EventObject>() : nullptr;
  }
  GameManager* gm = nullptr;
  rt::GameObject* heroObj = nullptr;
  rt::GameObject* flag = nullptr;
  StageInformation* stage = nullptr;
};

// Uses no fixture, so it clears the world itself, before the check and again after it, to leave
// nothing behind for the next test.
TEST(SampleStageFile, PassesTheSceneCheck) {
  rt::World::Get().Clear();
  EXPECT_EQ(rt::SceneLoader::Check("StageSample"), std::vector<std::string>{});
  rt::World::Get().Clear();
}

TEST_F(SampleStageTest, StartsOnTheStartTileOfTheFirstRoom) {
  EXPECT_TRUE(stage->isStarted);
  EXPECT_EQ(stage->targetRoomInformation.Get(), stage->GetRoom(0));
  EXPECT_EQ(HeroTile(), (rt::Vec2i{0, -3}));
  EXPECT_EQ(hero.mover->lastFacing, (rt::Vec2{0, 1}));
}

// The hero starts at (0, -3) and the goal (-2, 0) lies beyond the table, which covers the tiles
// (-2, -1) and (-1, -1).
TEST_F(SampleStageTest, PathBehindTheTableGoesRoundIt) {
  hero.mover->SearchPathAndMove(Centre({-2, 0}), nullptr, nullptr, nullptr, false);
  std::vector<rt::Vec2i> visited;
  ASSERT_TRUE(RunUntil([&] {
    // The condition doubles as a recorder: each time it is tested it notes the hero's tile, so the
    // whole walk can be checked afterwards and not just its end.
    visited.push_back(HeroTile());
    return !hero.mover->isMoving && HeroTile() == rt::Vec2i{-2, 0};
  }));
  for (rt::Vec2i t : visited) EXPECT_FALSE(t.y == -1 && (t.x == -2 || t.x == -1)) << t.x << " " << t.y;
}

TEST_F(SampleStageTest, CabinetOpensAndShutsOnArrival) {
  rt::GameObject* open = rt::World::Get().FindByPath("StageSample/Room1/Cabinet/Open");
  ASSERT_TRUE(open);
  EXPECT_FALSE(open->ActiveSelf());
  Thing("StageSample/Room1/Cabinet")->TouchThis({});
  // The touch only orders the walk. The cabinet opens when the hero gets there, so the test waits
  // for the picture and then checks the tile he stopped on.
  ASSERT_TRUE(RunUntil([&] { return open->ActiveSelf(); }));
  EXPECT_EQ(HeroTile(), (rt::Vec2i{-3, 1}));
  Thing("StageSample/Room1/Cabinet")->TouchThis({});  // in reach: at once
  // No frame runs between the second touch and this check, which proves that a cabinet in reach
  // reacts without a walk.
  EXPECT_FALSE(open->ActiveSelf());
}

TEST_F(SampleStageTest, KeyInsideTheCabinetIsPickedUpAndHidden) {
  EventObject* key = Thing("StageSample/Room1/Cabinet/Open/Key");
  ASSERT_TRUE(key);
  Thing("StageSample/Room1/Cabinet")->TouchThis({});
  // The key is a child of the Open object, so it becomes active in the hierarchy only when the
  // cabinet is opened.
  ASSERT_TRUE(RunUntil([&] { return key->gameObject()->ActiveInHierarchy(); }));
  key->TouchThis({});
  // ActiveSelf looks at the key's own switch. ActiveInHierarchy would also turn false if the
  // cabinet were merely shut again, which is no pick-up.
  ASSERT_TRUE(RunUntil([&] { return !key->gameObject()->ActiveSelf(); }));
  EXPECT_EQ(HeroTile(), (rt::Vec2i{-3, 1}));
}

TEST_F(SampleStageTest, LockedDoorStaysShutThenLeadsToTheSecondRoom) {
  Thing("StageSample/Room1/Door")->TouchThis({});
  ASSERT_TRUE(WalkDone());
  // Thirty more frames after the arrival give a wrongly started room change time to show itself.
  Frames(30);
  EXPECT_EQ(stage->targetRoomInformation.Get(), stage->GetRoom(0));
  EXPECT_FALSE(gm->isRoomChanging);

  auto* lock = rt::World::Get().FindByPath("StageSample/Room1/Door")->GetComponent<EventActionLockDoor>();
  ASSERT_TRUE(lock);
  // Unlocks the door directly, so this test does not depend on picking up or using the key.
  lock->SetOpen(true);
  Thing("StageSample/Room1/Door")->TouchThis({});
  // Both halves are needed: the target room may already be the new one while the change is still
  // running, and the hero's tile is read right after this.
  ASSERT_TRUE(RunUntil([&] { return stage->targetRoomInformation.Get() == stage->GetRoom(1) && !gm->isRoomChanging; }, 6));
  EXPECT_EQ(HeroTile(), (rt::Vec2i{20, 2}));
  hero.mover->SearchPathAndMove(Centre({22, -2}), nullptr, nullptr, nullptr, false);
  ASSERT_TRUE(WalkDone());
  EXPECT_EQ(HeroTile(), (rt::Vec2i{22, -2}));
  Thing("StageSample/Room2/Door")->TouchThis({});
  ASSERT_TRUE(RunUntil([&] { return stage->targetRoomInformation.Get() == stage->GetRoom(0) && !gm->isRoomChanging; }, 6));
  // The way back ends at (1, 2) in the first room and not on the start tile (0, -3), so the hero
  // comes out where the door puts him.
  EXPECT_EQ(HeroTile(), (rt::Vec2i{1, 2}));
}

// A player tells things apart by their pictures, and a try on a lock without
// its key must show and sound.
TEST_F(SampleStageTest, ItemsLookApartAndLocksAnswerAWrongTry) {
  std::vector<ItemInformation*> items = rt::World::Get().FindAllOfType<ItemInformation>(true);
  // Without this an empty list would pass, as the loops below would have nothing to compare.
  ASSERT_GE(items.size(), 3u);
  for (size_t i = 0; i < items.size(); ++i) {
    ASSERT_TRUE(items[i]->itemIcon) << items[i]->gameObject()->Path();
    // Starting at i + 1 compares each pair once and no item with itself: three items give the
    // pairs 0-1, 0-2 and 1-2.
    for (size_t j = i + 1; j < items.size(); ++j)
      EXPECT_NE(items[i]->itemIcon->name, items[j]->itemIcon->name)
          << items[i]->gameObject()->Path() << " and " << items[j]->gameObject()->Path();
  }
  for (EventActionLockDoor* door : rt::World::Get().FindAllOfType<EventActionLockDoor>(true)) {
    // Both pictures must exist before their names are read. Names are compared and not pointers,
    // so one picture loaded twice still counts as the same.
    ASSERT_TRUE(door->doorShake && door->doorClose) << door->gameObject()->Path();
    EXPECT_NE(door->doorShake->name, door->doorClose->name) << door->gameObject()->Path();
    EXPECT_NE(door->doorShake->name, "art/furniture#door/closed") << "a plain door does not read as a locked one";
  }
  for (FieldLockerEvent* locker : rt::World::Get().FindAllOfType<FieldLockerEvent>(true)) {
    EXPECT_TRUE(locker->shakeClip) << locker->gameObject()->Path();
    ASSERT_TRUE(locker->shakeSprite1 && locker->closeSprite) << locker->gameObject()->Path();
    EXPECT_NE(locker->shakeSprite1->name, locker->closeSprite->name);
  }
}

}  // namespace
