// The school's test world: a fresh school, a sound pool for the clips its
// close-ups play, and the speed-run draw put back after each test.
#pragma once

#include "../../stage/StagePlayTestWorld.h"
#include "stage/popups/InputArrayPassword.h"

class SchoolStageTestWorld : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
    gm->nowStageId = "School";
    UseSoundPool();
  }
  void TearDown() override {
    InputArrayPassword::SetDrawRandom(nullptr);
    StagePlayTestWorld::TearDown();
  }
};
