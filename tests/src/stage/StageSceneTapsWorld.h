#pragma once
// A stage's real scene, started, with a touch controller taking taps: for
// tests that tap the scene where the player sees things.
#include <string>

#include "StagePlayTestWorld.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"

class StageSceneTapsWorld : public StagePlayTestWorld {
 protected:
  void StartStageScene(const std::string& stageId, const std::string& scene) {
    gm->nowStageId = stageId;
    UseSoundPool();
    touch = rt::World::Get().CreateObject("TouchController")->AddComponent<TouchController>();
    touch->isOn = true;
    root = LoadStageScene(scene);
    ASSERT_NE(root, nullptr);
    if (StageInformation* info = One<StageInformation>(root)) info->StageStart();
    Frames(2);
  }
  rt::GameObject* Find(const std::string& path) {
    rt::GameObject* go = rt::World::Get().FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }

  TouchController* touch = nullptr;
  rt::GameObject* root = nullptr;
};
