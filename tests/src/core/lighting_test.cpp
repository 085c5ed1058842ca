// The game manager's darkness: switched on at once, switched off after the
// profile colour has been set back and one frame has passed, cleared by every
// scene clear, and a later request for darkness is not undone by an earlier
// switch-off still waiting for its frame.
#include <gtest/gtest.h>

#include "GameCoreTestWorld.h"
#include "SceneTestAssets.h"
#include "engine/render/lighting.h"
#include "engine/scene/loader.h"

namespace {

class GameLightingTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    assets = SceneTestAssets::Install();
    assets->AddScene("_Intro", TestIntroScene(R"(,
      {"name": "Dark", "components": [{"type": "LightingSystem", "isOn": false, "darkness": [0, 0, 0, 0.5]}]},
      {"name": "Lamp", "position": [0, 0], "components": [{"type": "Light2D", "radius": 40, "falloff": 0}]})"));
    std::string err;
    ASSERT_NE(rt::SceneLoader::LoadNow("_Intro", rt::LoadMode::Single, &err), nullptr) << err;
    Frame();
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    dark = rt::World::Get().FindFirstOfType<rt::LightingSystem>();
    ASSERT_NE(dark, nullptr);
    gm->darknessLighting = dark;
    gm->sunnyDay = rt::Color(0.1f, 0.2f, 0.3f, 0);
  }
  void TearDown() override {
    GameCoreTestWorld::TearDown();
    SceneTestAssets::Uninstall();
  }
  SceneTestAssets* assets = nullptr;
  GameManager* gm = nullptr;
  rt::LightingSystem* dark = nullptr;
};

TEST_F(GameLightingTest, OnAtOnceOffAfterTheColourAndOneFrame) {
  gm->SetLightingManagerActive(true);
  EXPECT_TRUE(gm->isDarkOn);
  EXPECT_TRUE(dark->IsOn());
  EXPECT_FLOAT_EQ(dark->DarknessAt({0, 0}), 0);    // the lamp's circle
  EXPECT_FLOAT_EQ(dark->DarknessAt({80, 150}), 0.5f);  // out in the dark
  EXPECT_FLOAT_EQ(dark->darkness.a, 0.5f);         // switching on keeps the colour set before

  gm->SetLightingManagerActive(false);
  EXPECT_FALSE(gm->isDarkOn);
  EXPECT_FLOAT_EQ(dark->darkness.g, 0.2f);  // the profile colour first...
  EXPECT_TRUE(dark->IsOn());                // ...still drawn for one frame
  Frame();
  EXPECT_FALSE(dark->IsOn());
  EXPECT_FLOAT_EQ(dark->DarknessAt({80, 150}), 0);
}

TEST_F(GameLightingTest, DarknessAskedAgainBeforeTheFrameStaysOn) {
  gm->SetLightingManagerActive(true);
  gm->SetLightingManagerActive(false);
  gm->SetLightingManagerActive(true);
  Frames(2);
  EXPECT_TRUE(gm->isDarkOn);
  EXPECT_TRUE(dark->IsOn());
}

TEST_F(GameLightingTest, SceneClearAndInitSwitchItOff) {
  gm->SetLightingManagerActive(true);
  gm->ClearSceneBase();
  EXPECT_FALSE(gm->isDarkOn);
  Frame();
  EXPECT_FALSE(dark->IsOn());

  dark->TurnOn();
  gm->Init();
  Frame();
  EXPECT_FALSE(dark->IsOn());
}

TEST_F(GameLightingTest, NoLightingObjectIsNoFault) {
  gm->darknessLighting = nullptr;
  gm->SetLightingManagerActive(true);
  EXPECT_TRUE(gm->isDarkOn);
  gm->SetLightingManagerActive(false);
  Frames(2);
  EXPECT_FALSE(gm->isDarkOn);
  EXPECT_FALSE(dark->IsOn());  // never touched
}

// The shipped intro wires the manager to a lighting object that starts dark-free.
class ShippedIntroLighting : public GameCoreTestWorld {};

TEST_F(ShippedIntroLighting, ManagerHasItsLightingOff) {
  std::string err;
  ASSERT_NE(rt::SceneLoader::LoadNow("_Intro", rt::LoadMode::Single, &err), nullptr) << err;
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->darknessLighting);
  EXPECT_FALSE(gm->darknessLighting->IsOn());
}

}  // namespace
