// Passages and doors: section slides and when a crossing swaps the section,
// port arrival tiles, the clearing port, the lock door's rattle and opening,
// and the height gate's failed hops.
#include <gtest/gtest.h>

#include "../StageTestWorld.h"
#include "core/CameraController.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "stage/actions/EventActionHeight.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/actions/EventActionPort.h"
#include "stage/actions/EventObject.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionChanger.h"
#include "stage/layout/StageInformation.h"
#include "stage/hud/UIManager.h"
#include "ui/StageClearPanel.h"

namespace {

// Puts the ways out of a section to the test: a passage, a port, a lock door and a height gate.
// Each is set up in a world with a game manager and a hero, its entry point is called directly,
// and the state it leaves on itself, the hero, the stage or the camera is read back. Effects that
// take time are stepped with Seconds, so a test can look both during and after them. The action
// declared here only counts its runs, which shows whether the height gate let the hero through.
class CountingAction : public EventAction {
  RT_COMPONENT(CountingAction)
 public:
  int runs = 0;
  void StartEventAction() override { ++runs; }
};

}  // namespace

// Registers the type with EventAction as its base. The macro stands at global scope, which is why
// the anonymous namespace closes before it and opens again after it.
RT_REGISTER(CountingAction) { b.Base<EventAction>(); }

namespace {

// Makes the managers before the hero and runs one frame, so the start-up work of these objects is
// over when a test body begins.
class PassagesTest : public StageTestWorld {
 protected:
  void SetUp() override {
    StageTestWorld::SetUp();
    MakeDataManager();
    gm = MakeGameManager();
    MakeHero({0, 0});
    Frame();
  }
  GameManager* gm = nullptr;
};

// The duration is tiles / 18 with a floor of 0.4 s: 3 tiles would give 0.17 s and are raised to
// 0.4, while 10 tiles give 0.56 s and pass the floor unchanged.
TEST(SectionSlide, TakesATileEighteenthOfASecondButNeverUnderPointFour) {
  EXPECT_FLOAT_EQ(SectionChanger::SlideDuration(3), 0.4f);
  EXPECT_FLOAT_EQ(SectionChanger::SlideDuration(0), 0.4f);
  EXPECT_FLOAT_EQ(SectionChanger::SlideDuration(10), 10.0f / 18.0f);
  EXPECT_FLOAT_EQ(SectionChanger::SlideDuration(18), 1.0f);
}

TEST_F(PassagesTest, AHorizontalCrossingSwapsOnlyTowardsTheOtherSection) {
  auto* roomGo = rt::World::Get().CreateObject("Room");
  auto* room = roomGo->AddComponent<RoomInformation>();
  room->sectionInformations = {SectionInformation{}, SectionInformation{}};
  room->sectionInformations[1].camPivot = {10, 0};
  auto* stageGo = rt::World::Get().CreateObject("Stage");
  auto* stage = stageGo->AddComponent<StageInformation>();
  // Disabled so that the stage's own start sequence does not replace the room and section set by
  // hand below.
  stage->SetEnabled(false);
  stage->targetRoomInformation = room;
  stage->targetSectionNumber = 0;
  gm->targetStageInformation = stage;

  auto* passGo = rt::World::Get().CreateObject("Passage");
  passGo->transform.SetPosition({90, 0, 0});  // tile 5
  auto* pass = passGo->AddComponent<SectionChanger>();
  pass->myRoom = room;

  struct Case {
    rt::Vec2 target;
    bool swaps;
  };
  // The passage is on tile 5, between the camera points at tiles 0 and 10. 144 is tile 8 and 18 is
  // tile 1.
  const std::vector<Case> cases = {
      {{144, 0}, true},   // beyond the passage, towards section 1 (to the right)
      {{18, 0}, false},   // back the way the hero came
      {{90, -36}, true},  // the passage's own column always swaps
  };
  for (const auto& c : cases) {
    hero.mover->lastTargetPosition = c.target;
    EXPECT_EQ(pass->CheckCanSwap(), c.swaps) << c.target.x << "," << c.target.y;
  }
  // Seen from section 1, the sides turn round.
  stage->targetSectionNumber = 1;
  // Tile 1 lies towards section 0, so the target refused from section 0 is now the one that swaps.
  hero.mover->lastTargetPosition = {18, 0};
  EXPECT_TRUE(pass->CheckCanSwap());
  hero.mover->lastTargetPosition = {144, 0};
  EXPECT_FALSE(pass->CheckCanSwap());

  auto* camGo = rt::World::Get().CreateObject("Camera");
  gm->cameraController = camGo->AddComponent<CameraController>();
  stage->targetSectionNumber = 0;
  // The section number changes at once; the camera only starts its slide here and arrives later.
  pass->SwapSection();
  EXPECT_EQ(stage->targetSectionNumber, 1);
  EXPECT_TRUE(pass->sectionChangeAnimtionPlaying);
  // Only this entry is held back by the playing flag. SwapSection itself starts a new slide even
  // while one is running.
  pass->TouchSwapSection();  // during the slide: nothing
  EXPECT_EQ(stage->targetSectionNumber, 1);
  Seconds(0.6);  // ten tiles: 10/18 s
  EXPECT_FALSE(pass->sectionChangeAnimtionPlaying);
  // Section 1's pivot of ten tiles, at 18 units each, is x = 180.
  EXPECT_FLOAT_EQ(camGo->transform.Position().x, 180);
}

TEST_F(PassagesTest, ArrivalTileIsTheNearestPairToTheHeroLowestFirstOnATie) {
  auto* go = rt::World::Get().CreateObject("Port");
  go->transform.SetPosition({0, 0, 0});
  auto* port = go->AddComponent<EventActionPort>();
  port->inPivotAndOutPivots = {{{-1, 0}, {}}, {{1, 0}, {}}, {{3, 0}, {}}};
  // The hero is on tile 2, one tile from both pair 1 (tile 1) and pair 2 (tile 3), so this is a
  // tie as well and the lower index wins.
  hero.mover->Teleport(rt::Vec2{36, 0}, false);
  EXPECT_EQ(port->GetInPositionIndex(), 1);
  hero.mover->Teleport(rt::Vec2{0, 0}, false);
  EXPECT_EQ(port->GetInPositionIndex(), 0) << "tie between 0 and 1";
  // Pair 2 enters at tile 3: 3 * 18 = 54 from a port at the origin.
  EXPECT_EQ(port->GetInPosition(2).x, 54);
  EXPECT_EQ(port->GetInPosition(7).x, port->GetInPosition().x) << "a bad index falls back to inPivot";
}

TEST_F(PassagesTest, AClearPortOpensTheClearPanelAndRecordsItsUse) {
  auto* hub = rt::World::Get().CreateObject("UIHub");
  hub->AddComponent<rt::Canvas>();
  hub->AddComponent<rt::RectTransform>();
  std::string error;
  ASSERT_NE(rt::SceneLoader::InstantiatePrefab("StageClearPanel", hub, &error), nullptr) << error;
  ASSERT_NE(rt::SceneLoader::InstantiatePrefab("EventActionPort", nullptr, &error), nullptr) << error;
  auto* port = rt::World::Get().FindFirstOfType<EventActionPort>();
  // The clear flag comes from the prefab's own data, so the test stops here if the prefab no
  // longer sets it.
  ASSERT_TRUE(port && port->isClearPort);
  port->StartEventAction();
  EXPECT_TRUE(StageClearPanel::Find()->IsShown());
  EXPECT_TRUE(port->isPortUsedSaver.GetValue());
  EXPECT_TRUE(hero.mover->moveLockReason.strings.count("ClearPanel"));
}

TEST_F(PassagesTest, ALockedDoorRattlesAndAnOpenEventDoorRaisesItsEvent) {
  auto* go = rt::World::Get().CreateObject("Door");
  auto* ren = go->AddComponent<rt::SpriteRenderer>();
  auto* door = go->AddComponent<EventActionLockDoor>();
  door->doorRen = ren;
  // Three separate sprite objects, so that comparing pointers tells which picture the door shows.
  door->doorClose = std::make_shared<rt::Sprite>();
  door->doorOpen = std::make_shared<rt::Sprite>();
  door->doorShake = std::make_shared<rt::Sprite>();
  door->DoInit();
  EXPECT_EQ(ren->sprite, door->doorClose);

  door->StartEventAction();  // no key held
  EXPECT_EQ(ren->sprite, door->doorShake);
  // The shake picture is temporary: within 0.1 s the renderer is back on the closed one, and the
  // door has not opened.
  Seconds(0.1);
  EXPECT_EQ(ren->sprite, door->doorClose);
  EXPECT_FALSE(door->IsOpen());

  int raised = 0;
  door->isEventDoor = true;
  door->toTheDoorEvent.AddListener([&] { ++raised; });
  // Opened directly, without a key. Starting the action on an open event door then raises
  // toTheDoorEvent once, and the open state is kept in its saver.
  door->SetOpen(true);
  door->StartEventAction();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(door->isOpenSaver.GetValue());
}

TEST_F(PassagesTest, AWrongHeightHopsTwiceUnderALockAndARightOneActs) {
  auto* go = rt::World::Get().CreateObject("Ledge");
  auto* gate = go->AddComponent<EventActionHeight>();
  auto* inner = go->AddComponent<CountingAction>();
  gate->heightAction = inner;
  // The failed hop moves this child picture, so its local height must come back to basicHeight
  // afterwards.
  hero.mover->graphicTrf = rt::World::Get().CreateObject("Picture", hero.go);
  hero.mover->myTileHeight = 0;
  gate->myHeight = 1;
  gate->StartEventAction();
  EXPECT_TRUE(hero.mover->moveLockReason.strings.count("HeightFailJump"));
  EXPECT_EQ(inner->runs, 0);
  // Long enough for the hops to end and for the lock to be released under the same reason string.
  Seconds(0.7);
  EXPECT_FALSE(hero.mover->moveLockReason.strings.count("HeightFailJump"));
  EXPECT_NEAR(hero.mover->graphicTrf->transform.LocalPosition().y, hero.mover->basicHeight, 0.01f);

  // With equal heights the inner action runs within the call, so no frame is stepped before the
  // check.
  hero.mover->myTileHeight = 1;
  gate->StartEventAction();
  EXPECT_EQ(inner->runs, 1);
}

}  // namespace
