// The finger: the fade runs only when the target changes, and the finger
// never shows on the title screen.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "stage/hud/TutorialFinger.h"

namespace {
// Holds a small world with a manager, whose state the tests switch, and one object carrying both
// image and finger. Time moves only through stepped frames, so a check right after a placement
// comes before any frame.
class FingerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::World::Get().Clear();
    rt::TweenManager::Current().KillAll();
    gm = rt::World::Get().CreateObject("GameManager")->AddComponent<GameManager>();
    gm->gameState = GameManager::GameState::Stage;
    rt::GameObject* go = rt::World::Get().CreateObject("Finger");
    img = go->AddComponent<rt::Image>();
    finger = go->AddComponent<TutorialFinger>();
    finger->myRen = img;
  }
  void TearDown() override { rt::World::Get().Clear(); }
  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.7 s gives 42 frames, 0.25 s gives
    // 15.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) rt::World::Get().Frame(1.0 / 60);
  }
  GameManager* gm = nullptr;
  rt::Image* img = nullptr;
  TutorialFinger* finger = nullptr;
};
}  // namespace

TEST_F(FingerTest, FadeRestartsOnlyOnANewTarget) {
  struct Case {
    const char* name;
    rt::Vec3 second;     // the placement after the first fade ended
    float alphaAfter;    // alpha right after the second placement
  };
  const Case cases[] = {
      {"same target again keeps it steady", {10, 20, 0}, 1.0f},
      {"a new target starts again from clear", {10, 38, 0}, 0.0f},
      {"a new depth is a new target", {10, 20, 1}, 0.0f},
  };
  for (const Case& c : cases) {
    // A second SetUp gives each row a new finger. Without it, row two's first placement would
    // repeat row one's last target, and alpha would stay at 1 instead of 0.
    SetUp();
    finger->SetClickGroundPosition({10, 20, 0});
    EXPECT_TRUE(finger->isOn) << c.name;
    EXPECT_FLOAT_EQ(finger->Alpha(), 0.0f) << c.name;
    Run(0.7f);
    EXPECT_FLOAT_EQ(finger->Alpha(), 1.0f) << c.name;
    finger->SetClickGroundPosition(c.second);
    EXPECT_FLOAT_EQ(finger->Alpha(), c.alphaAfter) << c.name;
    EXPECT_EQ(finger->lastPosition.y, c.second.y) << c.name;
    Run(0.7f);
    EXPECT_FLOAT_EQ(finger->Alpha(), 1.0f) << c.name;
  }
}

TEST_F(FingerTest, FadeWaitsItsDelayThenRunsLinearly) {
  finger->SetClickGroundPosition({0, 0, 0});
  Run(0.1f);
  EXPECT_NEAR(finger->Alpha(), 0.0f, 0.05f);  // the 0.1 s delay
  // 0.35 s have now passed: (0.35 - 0.1) / 0.5 = 0.5. One frame adds about 0.033, so the tolerance
  // covers two frames.
  Run(0.25f);
  EXPECT_NEAR(finger->Alpha(), 0.5f, 0.07f);  // half of the 0.5 s fade
  // Re-placing on the same target every frame does not restart it.
  for (int i = 0; i < 20; ++i) {
    // These 20 frames bring the total to about 0.68 s, past the end at 0.6 s. A restart on each
    // call would hold alpha near 0.
    finger->SetClickGroundPosition({0, 0, 0});
    rt::World::Get().Frame(1.0 / 60);
  }
  EXPECT_NEAR(finger->Alpha(), 1.0f, 0.05f);
}

TEST_F(FingerTest, NeverShownOnTheTitle) {
  gm->gameState = GameManager::GameState::Title;
  finger->SetClickGroundPosition({5, 5, 0});
  EXPECT_FALSE(finger->isOn);
  EXPECT_FALSE(finger->gameObject()->ActiveSelf());
  gm->gameState = GameManager::GameState::Stage;
  finger->SetActive(true);
  EXPECT_TRUE(finger->gameObject()->ActiveSelf());
  finger->SetActive(false);
  EXPECT_FALSE(finger->gameObject()->ActiveSelf());
}
