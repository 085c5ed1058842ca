#pragma once
// A test world with the school scene loaded as a stage start loads it.
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"

class SchoolSceneWorld : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->nowStageId = "School";
    UseSoundPool();
    root = LoadStageScene("StageSchool");
    ASSERT_NE(root, nullptr);
  }
  rt::GameObject* root = nullptr;
};
