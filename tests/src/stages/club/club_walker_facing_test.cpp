// The club's walkers: each controller shows the pose of the way the body faces
// and walks (back, side, front; right is the side pose mirrored), and a
// scripted state such as the bartender's doze is not pulled away by them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim_controller.h"
#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "stage/npc/HumanNpc.h"

namespace {

// Each test here hangs a controller asset on a walker, changes its facing, walk or state by hand
// and steps the world frame by frame, then reads back the state name, the sprite or the mirroring.
// The parameter names the controller, so one body of checks runs for several people, and the
// dancers' fixture reuses the same setup with its own test. SetDir, SetMoveActive and Play only
// make the request; frames have to run before the result is read. The world and the tweens are
// global, so they are cleared around the tests.
class ClubWalkerFacingTest : public ::testing::TestWithParam<const char*> {
 protected:
  // A failed ASSERT in here makes the framework skip the test body, so the tests may use npc and
  // anim without checking them.
  void SetUp() override {
    rt::World::Get().Clear();
    rt::GameObject* go = rt::World::Get().CreateObject("Walker");
    // The picture is a child of its own because the mirroring turns rotTrf, while the walker's own
    // object is the one that moves.
    rt::GameObject* picture = rt::World::Get().CreateObject("Picture", go);
    anim = picture->AddComponent<rt::Animator>();
    std::vector<std::string> errors;
    auto controller = rt::AnimatorController::Load(GetParam(), &errors);
    ASSERT_TRUE(controller) << GetParam();
    ASSERT_TRUE(errors.empty()) << errors.front();
    anim->SetController(controller);
    npc = go->AddComponent<HumanNpc>();
    npc->rotTrf = picture;
    npc->visualAnim = anim;
  }
  void TearDown() override {
    rt::World::Get().Clear();
    // Tweens live outside the world, so clearing the world alone could leave one running into the
    // next case.
    rt::TweenManager::Current().KillAll();
  }
  // Steps are a fixed 1/60 s, so three frames are 0.05 s of game time however fast the test runs.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt::World::Get().Frame(1.0 / 60);
  }
  // The comparison is exact: -180 or a half-finished turn counts as not mirrored.
  bool Mirrored() const { return npc->rotTrf->transform.LocalEulerAngles().y == 180; }

  HumanNpc* npc = nullptr;
  rt::Animator* anim = nullptr;
};

// One walker goes through the whole table without a restart, so a row also tests the way out of
// the pose before it.
TEST_P(ClubWalkerFacingTest, PoseFollowsTheFacingAndTheWalk) {
  // A walk started before any facing was set keeps the front pose.
  npc->SetMoveActive(true);
  Frames(2);
  EXPECT_EQ(anim->CurrentStateName(), "Walk");
  npc->SetMoveActive(false);

  struct Case {
    Dir4 dir;
    bool moving;
    const char* state;
    const char* spriteHas;  // in the pose's frame names
    bool mirrored;
  };
  // In an order that leaves every pose for every other one at least once.
  const Case cases[] = {
      {Dir4::Down, false, "Idle", "", false},          {Dir4::Left, true, "WalkLeft", "left", false},
      {Dir4::Right, true, "WalkLeft", "left", true},  {Dir4::Up, true, "WalkUp", "up", false},
      {Dir4::Down, true, "Walk", "", false},           {Dir4::Up, false, "IdleUp", "up", false},
      {Dir4::Left, false, "IdleLeft", "left", false}, {Dir4::Down, false, "Idle", "", false},
      {Dir4::Right, false, "IdleLeft", "left", true}, {Dir4::Up, true, "WalkUp", "up", false},
      {Dir4::Left, true, "WalkLeft", "left", false},  {Dir4::Down, true, "Walk", "", false},
      {Dir4::Right, true, "WalkLeft", "left", true},  {Dir4::Right, false, "IdleLeft", "left", true},
      {Dir4::Up, false, "IdleUp", "up", false},       {Dir4::Left, false, "IdleLeft", "left", false},
      {Dir4::Down, true, "Walk", "", false},           {Dir4::Up, false, "IdleUp", "up", false},
      {Dir4::Down, false, "Idle", "", false},
  };
  for (const Case& c : cases) {
    npc->SetDir(c.dir);
    // Facing and walk are both set before a frame runs; the controller sees them change together
    // and has two frames to arrive.
    npc->SetMoveActive(c.moving);
    Frames(2);
    std::string where = std::string(GetParam()) + " facing " + std::to_string(static_cast<int>(c.dir)) +
                        (c.moving ? " walking" : " standing");
    EXPECT_EQ(anim->CurrentStateName(), c.state) << where;
    EXPECT_EQ(Mirrored(), c.mirrored) << where;
    const std::string& sprite = anim->CurrentSprite();
    // Only the file name is searched, as a folder name could contain "up" or "left" too. Without a
    // slash, npos + 1 wraps to 0 and the whole name is kept.
    std::string frame = sprite.substr(sprite.rfind('/') + 1);
    if (*c.spriteHas) {
      EXPECT_NE(frame.find(c.spriteHas), std::string::npos) << where << ": " << sprite;
    } else {
      // A front frame has no word of its own to look for, so it is known by carrying neither of
      // the other two.
      EXPECT_EQ(frame.find("left"), std::string::npos) << where << ": " << sprite;
      EXPECT_EQ(frame.find("up"), std::string::npos) << where << ": " << sprite;
    }
  }
}

// The targets are positions, not offsets: down to -36, back up to 0, left to -36, then right to 0,
// the only leg that is mirrored.
TEST_P(ClubWalkerFacingTest, AStraightMoveWalksFacingItsWayAndStandsAtTheEnd) {
  struct Case {
    rt::Vec2 to;
    const char* walking;
    bool mirrored;
  };
  const Case cases[] = {{{0, -36}, "Walk", false},
                        {{0, 0}, "WalkUp", false},
                        {{-36, 0}, "WalkLeft", false},
                        {{0, 0}, "WalkLeft", true}};
  for (const Case& c : cases) {
    rt::RoutineHandle move = npc->PlayMove(c.to, 60, true);
    Frames(3);
    EXPECT_EQ(anim->CurrentStateName(), c.walking);
    EXPECT_EQ(Mirrored(), c.mirrored);
    // The cap of 200 frames, about 3.3 s, keeps a move that never ends from hanging the run.
    for (int i = 0; i < 200 && move.IsRunning(); ++i) Frames(1);
    Frames(2);
    // rfind with start 0 is a prefix test, so Idle, IdleUp and IdleLeft all pass; the leg just
    // walked decides which it is.
    EXPECT_EQ(anim->CurrentStateName().rfind("Idle", 0), 0u) << anim->CurrentStateName();
  }
}

INSTANTIATE_TEST_SUITE_P(Walkers, ClubWalkerFacingTest,
                         ::testing::Values("ClubToiletMan", "ClubBartenderToilet", "ClubMouseMan"));

// The dancers only turn while they stand and talk; their dance, their hops
// and the lent helmet (drawn from the front) keep their own pictures.
class ClubDancerFacingTest : public ClubWalkerFacingTest {};

TEST_P(ClubDancerFacingTest, TalkingTurnsToTheHeroAndTheDanceAndHelmetStayFront) {
  struct Case {
    Dir4 dir;
    const char* state;
    bool mirrored;
  };
  const Case cases[] = {{Dir4::Left, "IdleLeft", false}, {Dir4::Up, "IdleUp", false},  {Dir4::Right, "IdleLeft", true},
                        {Dir4::Down, "Idle", false},      {Dir4::Up, "IdleUp", false},  {Dir4::Left, "IdleLeft", false},
                        {Dir4::Right, "IdleLeft", true},  {Dir4::Down, "Idle", false}};
  for (const Case& c : cases) {
    npc->SetDir(c.dir);
    // Idle is asked for by name even when turned away; the controller itself must go on to the
    // pose of the facing.
    anim->Play("Idle");
    Frames(3);
    EXPECT_EQ(anim->CurrentStateName(), c.state) << GetParam() << " " << static_cast<int>(c.dir);
    EXPECT_EQ(Mirrored(), c.mirrored) << GetParam() << " " << static_cast<int>(c.dir);
  }
  const Dir4 facings[] = {Dir4::Left, Dir4::Up, Dir4::Right, Dir4::Down};
  for (Dir4 d : facings) {
    npc->SetDir(d);
    anim->Play("Groove");
    Frames(3);
    EXPECT_EQ(anim->CurrentStateName(), "Groove") << GetParam() << " " << static_cast<int>(d);
    anim->Play("Jump");
    Frames(3);
    EXPECT_EQ(anim->CurrentStateName(), "Jump") << GetParam() << " " << static_cast<int>(d);
    // Turned to the hero, then handed the helmet: he wears it facing front.
    anim->Play("Idle");
    // These frames let Idle pass into the turned pose first, so the helmet is entered from
    // IdleLeft or IdleUp as well as from Idle.
    Frames(3);
    anim->SetFloat("MoveState", 1);
    Frames(4);
    EXPECT_EQ(anim->CurrentStateName(), "Helmet") << GetParam() << " " << static_cast<int>(d);
    // The parameter keeps its value until set again, so it goes back to 0 before the next facing
    // starts with Groove.
    anim->SetFloat("MoveState", 0);
    Frames(3);
  }
}

// Only the tests written for ClubDancerFacingTest run for these names; the walking tests of the
// base fixture are not inherited.
INSTANTIATE_TEST_SUITE_P(Dancers, ClubDancerFacingTest,
                         ::testing::Values("ClubDancerRed", "ClubDancerGreen", "ClubDancerBlue", "ClubToiletManGuest"));

TEST(ClubWalkerFacing, TheBartendersDozeIsNotPulledBackToAStandingPose) {
  rt::World::Get().Clear();
  rt::GameObject* go = rt::World::Get().CreateObject("Bartender");
  auto* anim = go->AddComponent<rt::Animator>();
  anim->SetController(rt::AnimatorController::Load("ClubBartenderToilet"));
  auto* npc = go->AddComponent<HumanNpc>();
  npc->visualAnim = anim;
  const Dir4 facings[] = {Dir4::Down, Dir4::Up, Dir4::Left};
  for (Dir4 d : facings) {
    npc->SetDir(d);
    anim->Play("zZOnce");
    // Two seconds let zZOnce play out and hand over to zZLoop by itself, with the facing already
    // set to tempt the controller away.
    for (int i = 0; i < 120; ++i) rt::World::Get().Frame(1.0 / 60);
    EXPECT_EQ(anim->CurrentStateName(), "zZLoop") << static_cast<int>(d);
  }
  rt::World::Get().Clear();
}

}  // namespace
