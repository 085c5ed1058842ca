// The hero's facing: sector lookup, the diagonal hysteresis, the mirrored
// right pose, the held item's place, poses and faces.
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "engine/anim/animator.h"
#include "engine/scene/loader.h"
#include "stage/nav/HeroPathAgent.h"
#include "stage/layout/AngleCollection.h"

namespace {

// Besides the ordinary lookup this covers the edges of the table: borders between sectors, gaps, a
// sector that wraps past 360, and an empty table.
TEST(AngleSectors, LookupAndGaps) {
  AngleCollection four = AngleCollection::Make4();
  struct Case {
    float angle;
    rt::Vec2 want;
  };
  // 45 lies on the border between right and up and goes to right, while 46 already means up. 350
  // belongs to right again, across the wrap at 360.
  const std::vector<Case> cases = {{0, {1, 0}},   {44, {1, 0}},  {46, {0, 1}},   {180, {-1, 0}},
                                   {270, {0, -1}}, {314, {0, -1}}, {350, {1, 0}}, {45, {1, 0}}};
  for (const auto& c : cases) {
    auto* s = four.GetPressedButtonByAngle(c.angle);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->myVector.x, c.want.x) << c.angle;
    EXPECT_EQ(s->myVector.y, c.want.y) << c.angle;
  }
  // A table with a gap: directions in it go to the first sector.
  AngleCollection gap;
  // The sectors cover 70 to 110 and 160 to 200, so 135 falls between them and gets the first
  // entry, up.
  gap.buttonAngleInformations = {{{0, 1}, 90, 40, {0, 0}}, {{-1, 0}, 180, 40, {0, 0}}};
  EXPECT_EQ(gap.GetPressedButtonByAngle(135)->myVector.y, 1);
  // A sector with a negative size that reaches past 360.
  AngleCollection wrap;
  // 360 with a size of 90 spans 315 to 405, so 10 matches as 370 and 330 matches directly. The
  // sign of the size must not matter.
  wrap.buttonAngleInformations = {{{1, 0}, 360, -90, {0, 0}}, {{0, 1}, 90, 90, {0, 0}}};
  EXPECT_EQ(wrap.GetPressedButtonByAngle(10)->myVector.x, 1);
  EXPECT_EQ(wrap.GetPressedButtonByAngle(330)->myVector.x, 1);
  AngleCollection eight = AngleCollection::Make8();
  EXPECT_TRUE(eight.CheckSide({1, 1}, {1, 0}));
  EXPECT_TRUE(eight.CheckSide({1, 0}, {1, -1})) << "neighbours wrap at the ends";
  // (1, 1) and (-1, 0) are 135 degrees apart, three sectors of 45, so they are not neighbours.
  EXPECT_FALSE(eight.CheckSide({1, 1}, {-1, 0}));
  // With no sectors there is no first one to fall back on, so the lookup returns null.
  EXPECT_EQ(AngleCollection().GetPressedButtonByAngle(10), nullptr);
}

class HeroLooksTest : public StagePlayTestWorld {
 protected:
  // Passes both the heading snapped to four directions and the raw one; the raw diagonal is needed
  // to decide whether the current facing may stay.
  void Walk(rt::Vec2 heading) { anim->SetVisualDir2(anim->angleCollection4.GetVector(heading), heading); }
  // Facing right is the left pose turned by 180 degrees about y, so the pivot's y angle tells
  // whether it is mirrored.
  bool Mirrored() { return pivot2->transform.LocalEulerAngles().y == 180; }
};

TEST_F(HeroLooksTest, WalkingRightMirrorsTheLeftPoseAndDiagonalsHold) {
  Walk({1, 0});
  EXPECT_TRUE(Mirrored());
  EXPECT_EQ(anim->lastV2.x, 1);
  Walk({1, 1});  // up-right neighbours right: keep facing right
  EXPECT_EQ(anim->lastV2.x, 1);
  EXPECT_EQ(anim->lastV2.y, 0);
  Walk({0, 1});  // straight: turns at once
  EXPECT_EQ(anim->lastV2.y, 1);
  EXPECT_FALSE(Mirrored());
  // The neighbours of up are the two upper diagonals. Down-right is not among them, so the old
  // facing is not held and he turns down.
  Walk({1, -1});  // diagonal, not next to up: turns
  EXPECT_EQ(anim->lastV2.y, -1);
}

TEST_F(HeroLooksTest, AStaircasePathKeepsOneFacing) {
  Walk({1, 0});
  for (int step = 0; step < 6; ++step) {
    // Even steps head up-right and odd ones right, and the facing has to stay right through all
    // six.
    Walk(step % 2 ? rt::Vec2{1, 0} : rt::Vec2{1, 1});
    EXPECT_EQ(anim->lastV2.x, 1) << "step " << step;
  }
}

TEST_F(HeroLooksTest, TheHeldItemShowsOnlyWhileHeldAndSitsBehindWhenFacingUp) {
  anim->SetEquipAnimation();
  EXPECT_FALSE(itemObj->ActiveSelf());
  items->AddItemToHero(Kind(0), true);
  // The x of 5 is the value to follow: it becomes -5, with a half turn, when he faces up, and
  // stays 5 when he faces down.
  Kind(0)->handsOnPivot = {5, 4, 0};
  items->SetEquipIndex(0, true, true);
  EXPECT_TRUE(itemObj->ActiveSelf());
  anim->SetDirNear({0, 1}, {0, 1});
  EXPECT_FLOAT_EQ(itemVisual->transform.LocalPosition().x, -5);
  EXPECT_FLOAT_EQ(itemVisual->transform.LocalEulerAngles().y, 180);
  anim->SetDirNear({0, -1}, {0, -1});
  EXPECT_FLOAT_EQ(itemVisual->transform.LocalPosition().x, 5);
  Kind(0)->isHandsOnTop = true;
  anim->SetDirNear({0, 1}, {0, 1});
  EXPECT_FLOAT_EQ(itemVisual->transform.LocalPosition().x, 5) << "overhead items are not mirrored";

  // The pose hides the held item for as long as it lasts, and PlayIdle() brings it back without
  // equipping it again.
  anim->PlayGetItemAnimation();
  EXPECT_FALSE(itemObj->ActiveSelf());
  EXPECT_EQ(anim->lastV2.y, -1) << "faces down to show the new item";
  anim->PlayIdle();
  EXPECT_TRUE(itemObj->ActiveSelf());
}

TEST_F(HeroLooksTest, AFaceWithoutAnEntryUsesTheFirst) {
  anim->faceStateClasses = {{CharacterAnimationController::FaceState::normal, {}},
                            {CharacterAnimationController::FaceState::dead, {}}};
  anim->SetFaceDead();
  EXPECT_EQ(anim->nowFaceState, CharacterAnimationController::FaceState::dead);
  anim->SetFace(CharacterAnimationController::FaceState::up);
  // The list has no entry for up, so the first is used, and nowFaceState reports that entry and
  // not the face asked for.
  EXPECT_EQ(anim->nowFaceState, CharacterAnimationController::FaceState::normal);
}

TEST_F(HeroLooksTest, DeathLocksThroughTheHub) {
  hero->SetDead();
  EXPECT_TRUE(ui->allLockReason.strings.count("Dead"));
  EXPECT_TRUE(HeroLocked("Dead"));
  hero->SetNotDead();
  // Stronger than looking for "Dead" alone: no reason of any name may be left on the shared lock.
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_FALSE(HeroLocked("Dead"));
}

// The walk frames are drawn for a step of 13.5 units (6.75 a frame): a new path
// speed needs the walk poses' frame rate to match, or his feet slide.
TEST_F(HeroLooksTest, TheWalkPosesKeepPaceWithThePathSpeed) {
  std::string error;
  // Loads the real prefab in place of the fixture's hero, so the path speed and the walk poses are
  // compared as they are used together.
  rt::GameObject* prefab = rt::SceneLoader::InstantiatePrefab("StageHero", nullptr, &error);
  ASSERT_NE(prefab, nullptr) << error;
  auto* agent = prefab->GetComponent<HeroPathAgent>();
  auto* looks = prefab->Find("Looks")->GetComponent<CharacterAnimationController>();
  ASSERT_TRUE(agent && looks && looks->heroAnim);
  rt::AnimControllerRef walks = looks->heroAnim->controller;
  ASSERT_TRUE(walks);
  // There is no right pose to check, since walking right mirrors the left one.
  for (const char* pose : {"WalkDown", "WalkUp", "WalkLeft"}) {
    int i = walks->FindState(pose);
    // A missing pose gives a negative index, which must end the test before it is used on the
    // states.
    ASSERT_GE(i, 0) << pose;
    const rt::AnimState& st = walks->states[i];
    // Speed divided by frames a second is the distance covered in one frame. For example, 81 units
    // a second at 12 frames gives 6.75, and two such frames make the step of 13.5.
    EXPECT_NEAR(agent->speed / (st.fps * st.speed), 6.75f, 0.05f) << pose << " at " << agent->speed << " units a second";
  }
}

}  // namespace
