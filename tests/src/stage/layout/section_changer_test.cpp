// The section slide's move blocker and playing flag: they must follow the
// slide however it ends, or the hero is walled in after leaving mid-slide.
#include <gtest/gtest.h>

#include "../StageTestWorld.h"
#include "core/CameraController.h"
#include "engine/motion/motion.h"
#include "stage/nav/MoveBlocker.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionChanger.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"

namespace {

// Follows a section slide from SwapSection to its end and checks that the move blocker and the
// playing flag go on and off with it. The passage finds the stage and the camera through the game
// manager and the blocker through the touch controller, so the fixture wires up all of them before
// a test starts. The slide is a tween on the camera object; it can finish, be killed, or be
// replaced by a slide back, and each of these endings has its own test.
class SectionSlideTest : public StageTestWorld {
 protected:
  void SetUp() override {
    StageTestWorld::SetUp();
    MakeDataManager();
    gm = MakeGameManager();
    MakeHero({0, 0});

    auto* room = rt::World::Get().CreateObject("Room")->AddComponent<RoomInformation>();
    room->sectionInformations = {SectionInformation{}, SectionInformation{}};
    room->sectionInformations[1].camPivot = {10, 0};
    stage = rt::World::Get().CreateObject("Stage")->AddComponent<StageInformation>();
    stage->SetEnabled(false);
    stage->targetRoomInformation = room;
    gm->targetStageInformation = stage;

    pass = rt::World::Get().CreateObject("Passage")->AddComponent<SectionChanger>();
    pass->myRoom = room;

    camGo = rt::World::Get().CreateObject("Camera");
    gm->cameraController = camGo->AddComponent<CameraController>();

    auto* touch = rt::World::Get().CreateObject("Touch")->AddComponent<TouchController>();
    blocker = rt::World::Get().CreateObject("Blocker")->AddComponent<MoveBlocker>();
    // The blocker is reached through the touch controller, so it has to be assigned before the
    // first swap.
    touch->moveBlocker = blocker;
    Frame();
  }
  GameManager* gm = nullptr;
  StageInformation* stage = nullptr;
  SectionChanger* pass = nullptr;
  rt::GameObject* camGo = nullptr;
  MoveBlocker* blocker = nullptr;
};

TEST_F(SectionSlideTest, ACompletedSlideTakesTheBlockerAway) {
  pass->SwapSection();
  EXPECT_TRUE(pass->sectionChangeAnimtionPlaying);
  EXPECT_TRUE(blocker->isOn);
  Seconds(0.6);
  EXPECT_FALSE(pass->sectionChangeAnimtionPlaying);
  EXPECT_FALSE(blocker->isOn);
}

TEST_F(SectionSlideTest, ASlideKilledMidwayTakesTheBlockerAway) {
  pass->SwapSection();
  Frames(3);
  ASSERT_TRUE(blocker->isOn);
  // The clean-up has to run on a kill too, and at once: no frame passes before the checks.
  rt::KillTweensOf(camGo);  // what leaving the stage does to the camera's tweens
  EXPECT_FALSE(pass->sectionChangeAnimtionPlaying);
  EXPECT_FALSE(blocker->isOn);
  EXPECT_FALSE(blocker->gameObject()->ActiveSelf());
}

// The second swap ends the first slide while its own is starting. The clean-up of the old slide
// must not clear the flag or the blocker that now belong to the new one.
TEST_F(SectionSlideTest, ACrossingBackDuringASlideKeepsTheNewSlidesBlockerAndFlag) {
  pass->SwapSection();
  Frames(3);
  pass->SwapSection();  // the hero steps back over the trigger: back to section 0
  EXPECT_EQ(stage->targetSectionNumber, 0);
  EXPECT_TRUE(pass->sectionChangeAnimtionPlaying);
  EXPECT_TRUE(blocker->isOn);
  // Even a full ten-tile slide takes only 10 / 18 = 0.56 s, so 0.8 s covers the way back.
  Seconds(0.8);
  EXPECT_FALSE(pass->sectionChangeAnimtionPlaying);
  EXPECT_FALSE(blocker->isOn);
  EXPECT_FLOAT_EQ(camGo->transform.Position().x, 0);
}

}  // namespace
