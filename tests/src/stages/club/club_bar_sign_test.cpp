// The neon signs by the bar's doorway: the hero reads the sign as soon as he
// stands on it (the tap's answer), and walks on into the next view only once
// the line is closed and the camera's slide is over. The line is said once
// a play: later ways through walk on at once.
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"
#include "stage/layout/SectionChanger.h"
#include "stages/club/ClubBarSign.h"

namespace {

class ClubBarSignTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    rt::GameObject* go = MakeObj("BarSign");
    sign = go->AddComponent<ClubBarSign>();
    sign->signDialogue = Lines({"club_barSign"});
    sign->walkInTo = {108, -72};
    passage = MakeObj("BarPassage")->AddComponent<SectionChanger>();
    sign->passage = passage;
    mover->lastTargetPosition = {0, 0};
  }
  void CloseLine() {
    for (int taps = 0; taps < 10 && dialogue->isDialogueOn; ++taps) {
      dialogue->TouchThis();
      Seconds(0.2);
    }
  }
  ClubBarSign* sign = nullptr;
  SectionChanger* passage = nullptr;
};

TEST_F(ClubBarSignTest, TheSignIsReadOnArrivalAndTheWalkOnWaitsForTheLineAndTheSlide) {
  for (bool sliding : {false, true}) {
    SCOPED_TRACE(sliding ? "the camera still sliding" : "the camera in place");
    mover->lastTargetPosition = {0, 0};
    passage->sectionChangeAnimtionPlaying = sliding;
    sign->saidSaver.SetValue(false);  // a first way through
    sign->StartEventAction();
    Frames(1);
    ASSERT_TRUE(dialogue->isDialogueOn);
    EXPECT_EQ(SaidLine(), "club_barSign");
    Seconds(1);
    EXPECT_EQ(mover->lastTargetPosition, (rt::Vec2{0, 0}));  // held while he reads
    CloseLine();
    ASSERT_FALSE(dialogue->isDialogueOn);
    Frames(2);
    if (sliding) {
      EXPECT_EQ(mover->lastTargetPosition, (rt::Vec2{0, 0}));  // a walk now would find no path
      passage->sectionChangeAnimtionPlaying = false;
      Frames(2);
    }
    EXPECT_EQ(mover->lastTargetPosition, sign->walkInTo);
    mover->MoveOff(false);
    Seconds(0.5);
  }
}

TEST_F(ClubBarSignTest, TheLineIsSaidOnceAndLaterWaysThroughWalkOnAtOnce) {
  sign->saidSaver.SaveName = "BarSign.Said";
  sign->StartEventAction();
  Frames(1);
  ASSERT_TRUE(dialogue->isDialogueOn);
  CloseLine();
  Frames(2);
  EXPECT_EQ(mover->lastTargetPosition, sign->walkInTo);
  mover->MoveOff(false);
  Seconds(0.5);
  EXPECT_EQ(dm->GetBool(dm->GetStageSaveTag("BarSign.Said"), false), true) << "saved, so a restart keeps it said";
  // The way back and the way in again: no line, straight on.
  for (int again = 0; again < 2; ++again) {
    mover->lastTargetPosition = {0, 0};
    ForgetLine();
    sign->StartEventAction();
    Frames(2);
    EXPECT_FALSE(dialogue->isDialogueOn);
    EXPECT_EQ(mover->lastTargetPosition, sign->walkInTo);
    mover->MoveOff(false);
    Seconds(0.5);
  }
}

// The line is said once a play, not once for good: a stage begun afresh (a
// reset, a new play) reads the sign again; a plain reload keeps it said.
TEST_F(ClubBarSignTest, AFreshStartReadsTheSignAgainAndAReloadDoesNot) {
  sign->saidSaver.SaveName = "BarSign.Said";
  sign->saidSaver.SetValue(true);
  for (bool fresh : {false, true}) {
    SCOPED_TRACE(fresh ? "begun afresh" : "reloaded");
    gm->isReset = fresh;
    sign->DoInit();
    gm->isReset = false;
    EXPECT_EQ(dm->GetBool(dm->GetStageSaveTag("BarSign.Said"), false), !fresh);
    ForgetLine();
    mover->lastTargetPosition = {0, 0};
    sign->StartEventAction();
    Frames(1);
    EXPECT_EQ(dialogue->isDialogueOn, fresh);
    CloseLine();
    Frames(2);
    mover->MoveOff(false);
    Seconds(0.5);
  }
}

}  // namespace
