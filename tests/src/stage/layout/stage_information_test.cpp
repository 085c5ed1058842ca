// The stage root: reset versus restore, the speed-run save, stored indexes
// that no longer exist, stage-start hooks, id numbers, stars, rewards and the
// first-play advertisement flag.
#include <string>
#include <vector>

#include "../StageTestWorld.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/hero/InitFace.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/StageInformation.h"

namespace {

// Records its DoInit calls (and whether the stage was being reset then).
class InitProbe : public rt::Component, public InitFace {
 public:
  // Points to a list owned by the test. It must be set before the frame that starts the stage,
  // because DoInit writes through it unchecked.
  std::vector<std::string>* log = nullptr;
  std::string name;
  void DoInit() override {
    GameManager* gm = GameManager::Instance();
    log->push_back(name + (gm && gm->isReset ? ":reset" : ":load"));
  }
};

// Plays scene loads against one data manager. The stage object is rebuilt on each entry while the
// saved values stay, which is what separates a restore from a reset.
class StageStartTest : public StageTestWorld {
 protected:
  void SetUp() override {
    StageTestWorld::SetUp();
    dm = MakeDataManager();
    gm = MakeGameManager("Sample");
    MakeHero({0, 0});
    Frame();
  }

  // A stage of two rooms: room 0 at the origin with one section, room 1 at
  // (360, 0) with two sections side by side. Starts in room 0 at tile (1, -2).
  StageInformation* MakeStage() {
    auto* root = rt::World::Get().CreateObject("Stage");
    auto* room0 = rt::World::Get().CreateObject("Room0", root)->AddComponent<RoomInformation>();
    auto* room1Obj = rt::World::Get().CreateObject("Room1", root);
    room1Obj->transform.SetPosition({360, 0, 0});
    auto* room1 = room1Obj->AddComponent<RoomInformation>();
    SectionInformation second;
    second.camPivot = {10, 0};
    // A room already has one section when it is made, so this one gets index 1.
    room1->sectionInformations.push_back(second);
    stage = root->AddComponent<StageInformation>();
    stage->roomInformations = {room0, room1};
    stage->startInformation.startRoom = room0;
    stage->startInformation.startSectionIndex = 0;
    stage->startInformation.startingPoint = {1, -2};
    stage->startInformation.startDir4 = Dir4::Left;
    return stage;
  }
  // A scene load of the stage: the old stage object goes, a new one starts.
  StageInformation* Enter() {
    if (stage) rt::Destroy(stage->gameObject());
    // Removes the old stage fully before the new one is built, so the two never exist side by
    // side.
    rt::World::Get().FlushDestroyed();
    MakeStage();
    Frame();  // Start runs the start sequence
    EXPECT_TRUE(stage->isStarted);
    return stage;
  }
  // A missing value counts as true: a stage that was never entered has to be reset.
  bool IsDoReset() { return dm->GetBool(dm->GetStageSaveTag(StageInformation::isDoResetStr), true); }

  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
  StageInformation* stage = nullptr;
};

TEST_F(StageStartTest, FirstEntryResetsToTheStartTile) {
  Enter();
  EXPECT_EQ(HeroTile(), (rt::Vec2i{1, -2}));
  EXPECT_EQ(hero.mover->lastFacing, (rt::Vec2{-1, 0}));
  EXPECT_FALSE(IsDoReset());
  EXPECT_EQ(stage->targetRoomInformation.Get(), stage->GetRoom(0));
  // The reset also stores the start tile, so leaving right away and coming back restores a valid
  // position.
  EXPECT_EQ(dm->GetVector2(dm->GetStageSaveTag("HeroPosition")), Centre({1, -2}));
  EXPECT_FALSE(gm->isReset);
}

TEST_F(StageStartTest, SecondEntryRestoresRoomSectionAndPositionFacingDown) {
  Enter();
  // Room 1 starts at tile 20 and its second camera point is ten tiles further, so tile (30, 2)
  // below lies in the section chosen here.
  stage->SetTargetRoomInformation(stage->GetRoom(1), 1, true);
  hero.mover->Teleport(Centre({30, 2}), true);
  Enter();
  EXPECT_EQ(stage->targetRoomInformation.Get(), stage->GetRoom(1));
  EXPECT_EQ(stage->targetSectionNumber, 1);
  EXPECT_EQ(HeroTile(), (rt::Vec2i{30, 2}));
  // The facing is not restored: the hero looks down, neither Left as at the start nor as he last
  // stood.
  EXPECT_EQ(hero.mover->lastFacing, (rt::Vec2{0, -1}));
}

TEST_F(StageStartTest, ResetRequestAndStageListResetWin) {
  Enter();
  hero.mover->Teleport(Centre({3, 3}), true);
  // This request lives in the game manager and is cleared by the entry, so the second half of the
  // test depends on the saved flag alone.
  gm->isReset = true;  // a retry from the clear panel
  Enter();
  EXPECT_EQ(HeroTile(), (rt::Vec2i{1, -2}));

  hero.mover->Teleport(Centre({3, 3}), true);
  dm->SetBool(dm->GetStageSaveTag(StageInformation::isDoResetStr), true);  // the stage list's reset
  Enter();
  EXPECT_EQ(HeroTile(), (rt::Vec2i{1, -2}));
}

TEST_F(StageStartTest, SpeedRunAlwaysResetsAndKeepsTheNormalSaveApart) {
  Enter();
  hero.mover->Teleport(Centre({3, 3}), true);
  gm->playMode = GameManager::PlayMode::SpeedRun;
  Enter();
  EXPECT_EQ(HeroTile(), (rt::Vec2i{1, -2}));
  // Moves the speed-run hero so that the next entry has something it could wrongly restore, and so
  // that a shared save would overwrite tile (3, 3).
  hero.mover->Teleport(Centre({-2, 4}), true);
  Enter();  // again: speed-run never restores
  EXPECT_EQ(HeroTile(), (rt::Vec2i{1, -2}));

  gm->playMode = GameManager::PlayMode::Normal;
  EXPECT_FALSE(IsDoReset());
  Enter();
  EXPECT_EQ(HeroTile(), (rt::Vec2i{3, 3}));
}

TEST_F(StageStartTest, StoredRoomOrSectionThatNoLongerExistsFallsBack) {
  Enter();
  hero.mover->Teleport(Centre({2, 2}), true);
  // The stage has rooms 0 and 1 only. The stored section 1 is dropped together with room 7, as
  // room 0 has a single section, but the hero's position is still restored.
  dm->SetInt(dm->GetStageSaveTag(StageInformation::targetRoomNumberStr), 7);
  dm->SetInt(dm->GetStageSaveTag(StageInformation::targetRoomSectionStr), 1);
  Enter();
  EXPECT_EQ(stage->targetRoomInformation.Get(), stage->GetRoom(0));
  EXPECT_EQ(stage->targetSectionNumber, 0);
  EXPECT_EQ(HeroTile(), (rt::Vec2i{2, 2}));
  // The fallback is what is saved now.
  EXPECT_EQ(dm->GetInt(dm->GetStageSaveTag(StageInformation::targetRoomNumberStr)), 0);

  dm->SetInt(dm->GetStageSaveTag(StageInformation::targetRoomNumberStr), 1);
  // Here the room is valid and only the section is not, so the room is kept and its section 0 is
  // used.
  dm->SetInt(dm->GetStageSaveTag(StageInformation::targetRoomSectionStr), 5);
  Enter();
  EXPECT_EQ(stage->targetRoomInformation.Get(), stage->GetRoom(1));
  EXPECT_EQ(stage->targetSectionNumber, 0);
}

// The order is that of the list, B before A, and not that of the names. The after actions still
// see isReset as the probes did; it is cleared only after them.
TEST_F(StageStartTest, InitFacesRunInOrderInsideTheResetWindowThenTheAfterActions) {
  std::vector<std::string> log;
  // Repeats the steps of Enter, because the probes have to be on the list before the frame that
  // starts the stage.
  auto build = [&] {
    if (stage) rt::Destroy(stage->gameObject());
    rt::World::Get().FlushDestroyed();
    MakeStage();
    for (const char* n : {"B", "A"}) {
      auto* p = rt::World::Get().CreateObject(n, stage->gameObject())->AddComponent<InitProbe>();
      p->log = &log;
      p->name = n;
      stage->initFaces.push_back(p);
    }
    stage->afterInitActions.Add([&] { log.push_back(gm->isReset ? "after:reset" : "after:load"); });
    Frame();
  };
  build();
  EXPECT_EQ(log, (std::vector<std::string>{"B:reset", "A:reset", "after:reset"}));
  log.clear();
  build();
  EXPECT_EQ(log, (std::vector<std::string>{"B:load", "A:load", "after:load"}));
  EXPECT_FALSE(gm->isReset);
}

TEST_F(StageStartTest, IdNumbersStartAtZeroAfterAReset) {
  Enter();
  EXPECT_EQ(stage->GetIdNumber(), 0);
  EXPECT_EQ(stage->GetIdNumber(), 1);
  // The counter is part of the stage's save: a restore goes on with 2, and only a reset takes it
  // back to 0.
  Enter();
  EXPECT_EQ(stage->GetIdNumber(), 2);
  gm->isReset = true;
  Enter();
  EXPECT_EQ(stage->GetIdNumber(), 0);
}

// With no game manager the start only gives rooms and sections their numbers. It picks no target
// room and leaves the hero on the tile where he stood.
TEST_F(StageStartTest, WithoutTheGameCoreOnlyRoomsAreNumbered) {
  rt::Destroy(gm->gameObject());
  rt::World::Get().FlushDestroyed();
  MakeStage();
  hero.mover->Teleport(Centre({4, 4}), false);
  Frame();
  EXPECT_EQ(stage->GetRoom(1)->myIndex, 1);
  EXPECT_EQ(stage->GetRoom(1)->sectionInformations[1].mySecionIndex, 1);
  EXPECT_EQ(stage->targetRoomInformation.Get(), nullptr);
  EXPECT_EQ(HeroTile(), (rt::Vec2i{4, 4}));
}

TEST_F(StageStartTest, FirstPlayFlagIsSetOnceAndNeverForTheGuidedStages) {
  Enter();
  EXPECT_TRUE(dm->GetBool("Stage.Sample.isFirstPlay"));
  for (const char* id : {"Tutorial", "MiniRoom"}) {
    // The stage id is part of the save key, so each id has a flag of its own and Sample's does not
    // show up here.
    gm->nowStageId = id;
    Enter();
    EXPECT_FALSE(dm->GetBool(std::string("Stage.") + id + ".isFirstPlay")) << id;
  }
}

struct StarCase {
  std::vector<float> thresholds;
  float time;
  int stars;
};

class StarTest : public StageStartTest, public ::testing::WithParamInterface<StarCase> {};

// Three stars, less one for each threshold the time has passed, and never below zero. Outside a
// speed run the result is 0 whatever the times are.
TEST_P(StarTest, ThresholdsPassedTakeStarsAway) {
  const StarCase& c = GetParam();
  MakeStage();
  stage->rewardInformation.targetClearTime = c.thresholds;
  gm->playMode = GameManager::PlayMode::SpeedRun;
  gm->speedRunTime = c.time;
  EXPECT_EQ(stage->GetStageClearStar(), c.stars);
  gm->playMode = GameManager::PlayMode::Normal;
  EXPECT_EQ(stage->GetStageClearStar(), 0);
}

// A time equal to a threshold has not passed it: 20 against {10, 20} loses one star. A negative
// threshold is skipped, so {10, -1} at 12 loses one and not two. Four passed thresholds would give
// 3 - 4 = -1, which is held at 0.
INSTANTIATE_TEST_SUITE_P(Table, StarTest,
                         ::testing::Values(StarCase{{10, -1}, 12, 2}, StarCase{{10, 20}, 10, 3},
                                           StarCase{{10, 20}, 15, 2}, StarCase{{10, 20}, 25, 1},
                                           StarCase{{10, 20}, 20, 2}, StarCase{{}, 99, 3},
                                           StarCase{{10, 20, 30, 40}, 50, 0}));

TEST_F(StageStartTest, RandomRewardGotInEitherCategoryIsNotOfferedAgain) {
  MakeStage();
  RewardGoodsInformation dress, room, gated;
  room.rewardGoodsCategory = RewardGoodsInformation::RewardGoodsCategory::MyRoom;
  gated.isHaveGetRequire = true;
  stage->rewardInformation.rewardGoodsInformations = {dress, room, gated};
  // The gated one is offered only when a listener lets it through.
  EXPECT_EQ(stage->GetTargetRewardList().size(), 2u);
  // The list holds copies, so the listener is added to the element inside the stage and not to the
  // local variable. It answers by setting requireFilter on the stage.
  stage->rewardInformation.rewardGoodsInformations[2].requireEvent.AddListener(
      [&](GoodsInformation*) { stage->requireFilter = true; });
  EXPECT_EQ(stage->GetTargetRewardList().size(), 3u);

  // Taking the room reward empties the whole list, the dress and gated ones included, although
  // only the room category's saver is checked here.
  stage->rewardInformation.rewardGoodsInformations[1].GetMyGoods();
  EXPECT_EQ(dm->randomBoxMyRoomIntSaver.GetValue(), 1);
  EXPECT_TRUE(stage->GetTargetRewardList().empty());
}

TEST_F(StageStartTest, HigherRewardsNeedStarsFromASpeedRun) {
  MakeStage();
  RewardGoodsInformation base, star2;
  star2.getLevel = 2;
  stage->rewardInformation.rewardGoodsInformations = {base, star2};
  // Normal play earns no stars, so the level 2 reward is left out. The speed run below reaches
  // that level with the default target times.
  EXPECT_EQ(stage->GetTargetRewardList().size(), 1u);
  gm->playMode = GameManager::PlayMode::SpeedRun;
  gm->speedRunTime = 15;
  EXPECT_EQ(stage->GetTargetRewardList().size(), 2u);
}

class PickupTest : public StageStartTest {
 protected:
  // Builds the stage anew with one pickup in it. The saver is found again by its name, so a new
  // object sees what an earlier one stored.
  EventActionGetItem* MakePickup() {
    if (stage) rt::Destroy(stage->gameObject());
    rt::World::Get().FlushDestroyed();
    MakeStage();
    auto* go = rt::World::Get().CreateObject("Key", stage->gameObject());
    go->AddComponent<EventObject>();
    auto* get = go->AddComponent<EventActionGetItem>();
    get->getItemSaver = BoolStageSaver("Key.isGet", false);
    // The two events differ on a restore: this one is raised whenever the item is hidden, the
    // other only at the pickup itself.
    get->disableEvent.listeners.Add([this] { ++disabled; });
    get->onceDisableEvent.listeners.Add([this] { ++onceDisabled; });
    // Being on the init list is what lets the pickup hide itself, or come back, when the stage
    // starts.
    stage->initFaces.push_back(get);
    Frame();
    return get;
  }
  // Kept in the fixture so that they add up over the rebuilt pickups.
  int disabled = 0, onceDisabled = 0;
};

TEST_F(PickupTest, PickedUpItemStaysHiddenOnRestoreAndReturnsOnReset) {
  EventActionGetItem* get = MakePickup();
  ASSERT_EQ(get->eventObject.Get(), get->gameObject()->GetComponent<EventObject>());
  get->StartEventAction();
  EXPECT_FALSE(get->gameObject()->ActiveSelf());
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(onceDisabled, 1);

  get = MakePickup();  // restore
  EXPECT_FALSE(get->gameObject()->ActiveSelf());
  EXPECT_EQ(disabled, 2);
  EXPECT_EQ(onceDisabled, 1);

  gm->isReset = true;
  get = MakePickup();
  EXPECT_TRUE(get->gameObject()->ActiveSelf());
  EXPECT_FALSE(get->CheckIsGet());
  // The reset raises no event, since the item is not hidden.
  EXPECT_EQ(disabled, 2);
}

}  // namespace
