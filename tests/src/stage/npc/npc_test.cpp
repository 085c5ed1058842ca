// Stage character bodies: facings and mirror, carried pose, straight moves that
// end by the first axis to arrive, zero moves that end at once, jumps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim_controller.h"
#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "stage/npc/HumanNpc.h"
#include "stage/npc/HumanNpc2Dir.h"

namespace {

// Runs stage characters in a real world one frame at a time, then reads transforms and animator
// parameters back. The fixture nests Npc, Rot, Height and Item, so travel shows in the outer
// position, mirroring in Rot's y angle and jump height in Height's local y. Moves return a routine
// handle, and a test has to step frames until that handle stops. The world and the tween manager
// are global, so the fixture clears both before and after each test.
constexpr const char* kController = R"({
  "format": 1, "default": "Idle",
  "parameters": {"SeeX": "float", "SeeY": "float", "isMove": "bool", "MoveState": "float"},
  "states": [{"name": "Idle", "frames": ["art/demo#hero/idle0"], "fps": 1, "loop": true}]
})";

class NpcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::World::Get().Clear();
    rt::TweenManager::Current().KillAll();
    rt::GameObject* go = rt::World::Get().CreateObject("Npc");
    rt::GameObject* rot = rt::World::Get().CreateObject("Rot", go);
    rt::GameObject* height = rt::World::Get().CreateObject("Height", rot);
    anim = height->AddComponent<rt::Animator>();
    // A controller that does not parse ends the set-up at the assertion below, before npc is
    // assigned, and the test body is then skipped.
    std::vector<std::string> errors;
    anim->SetController(rt::AnimatorController::Parse(kController, "test", &errors));
    ASSERT_TRUE(errors.empty());
    npc = go->AddComponent<HumanNpc>();
    npc->rotTrf = rot;
    npc->heightTrf = height;
    npc->visualAnim = anim;
    npc->itemObj = rt::World::Get().CreateObject("Item", height);
    npc->itemObj->SetActive(false);
  }
  void TearDown() override {
    rt::World::Get().Clear();
    rt::TweenManager::Current().KillAll();
  }
  void Frame() { rt::World::Get().Frame(1.0 / 60); }
  // Returns how many frames were stepped. The limit keeps a routine that never ends from hanging
  // the run, so a result equal to the limit can mean it is still running.
  int FramesUntilDone(const rt::RoutineHandle& h, int limit = 2000) {
    int n = 0;
    while (h.IsRunning() && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
  rt::Vec3 Pos() const { return npc->gameObject()->transform.Position(); }

  HumanNpc* npc = nullptr;
  rt::Animator* anim = nullptr;
};

TEST_F(NpcTest, FacingsWriteTheirVectorAndRightMirrorsTheLeftPose) {
  struct Case {
    Dir4 dir;
    float seeX, seeY, rotY;
  };
  // Right and Left share SeeX -1 and differ only in the angle. All rows use the same character, so
  // the order matters: Left and Up each follow a Right and would show a mirror left over from it.
  const Case cases[] = {{Dir4::Right, -1, 0, 180}, {Dir4::Down, 0, -1, 0}, {Dir4::Up, 0, 1, 0},
                        {Dir4::Left, -1, 0, 0},    {Dir4::Right, -1, 0, 180}, {Dir4::Up, 0, 1, 0}};
  for (const Case& c : cases) {
    npc->SetDir(c.dir);
    EXPECT_FLOAT_EQ(anim->GetFloat("SeeX"), c.seeX) << static_cast<int>(c.dir);
    EXPECT_FLOAT_EQ(anim->GetFloat("SeeY"), c.seeY) << static_cast<int>(c.dir);
    EXPECT_FLOAT_EQ(npc->rotTrf->transform.LocalEulerAngles().y, c.rotY) << static_cast<int>(c.dir);
  }
  // In both calls the larger component decides the facing: -30 outweighs 2, so Left, and -5
  // outweighs 1, so Down.
  npc->SetDirToPoint({-30, 2});
  EXPECT_EQ(npc->nowDir, Dir4::Left);
  npc->SetDir(rt::Vec2{1, -5});
  EXPECT_EQ(npc->nowDir, Dir4::Down);
}

TEST_F(NpcTest, CarriedPoseShowsTheItem) {
  npc->SetItemOn();
  EXPECT_TRUE(npc->isItemOn);
  EXPECT_TRUE(npc->itemObj->ActiveSelf());
  EXPECT_FLOAT_EQ(anim->GetFloat("MoveState"), 1);
  npc->SetItemOff();
  EXPECT_FALSE(npc->itemObj->ActiveSelf());
  EXPECT_FLOAT_EQ(anim->GetFloat("MoveState"), 0);
}

TEST_F(NpcTest, ADiagonalMoveEndsWithTheFirstAxisAndSnapsOntoTheTarget) {
  // 36 across and 9 up at 18/s: about 2.06 s along the line, then snapped
  // exactly (the step that arrives overshoots a little on both axes).
  rt::RoutineHandle h = npc->PlayMove({36, 9}, 18, true);
  // No frame has run yet, so the call itself has to set the flag and the facing.
  EXPECT_TRUE(anim->GetBool("isMove"));
  EXPECT_EQ(npc->nowDir, Dir4::Right);
  int frames = FramesUntilDone(h);
  EXPECT_FALSE(h.IsRunning());
  // The line is sqrt(36² + 9²) = 37.1 units long; at 18 a second that is 2.06 s, or about 124
  // frames of 1/60 s.
  EXPECT_NEAR(frames, 124, 2);
  EXPECT_FLOAT_EQ(Pos().x, 36);
  EXPECT_FLOAT_EQ(Pos().y, 9);
  EXPECT_FALSE(anim->GetBool("isMove"));
}

TEST_F(NpcTest, MoveByDurationUsesDistanceOverTime) {
  npc->gameObject()->transform.SetPosition({0, 0, 0});
  rt::RoutineHandle h = npc->PlayMoveDur({0, -36}, 2, false);  // 18 units a second
  // Sixty frames are one second, half of the two asked for. A frame covers 0.3 units, so the
  // tolerance of 0.7 allows about two frames of drift.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(Pos().y, -18, 0.7);
  EXPECT_NEAR(Pos().x, 0, 1e-4);
  int rest = FramesUntilDone(h);
  EXPECT_NEAR(rest, 60, 2);
  EXPECT_FLOAT_EQ(Pos().y, -36);
}

TEST_F(NpcTest, MovesThatCannotTravelEndAtOnceInsteadOfHanging) {
  npc->gameObject()->transform.SetPosition({18, 18, 0});
  struct Case {
    const char* what;
    std::function<rt::RoutineHandle()> start;
    rt::Vec2 end;
  };
  const Case cases[] = {
      {"to where it stands", [&] { return npc->PlayMove({18, 18}, 30, true); }, {18, 18}},
      {"over zero time", [&] { return npc->PlayMoveDur({54, 18}, 0, true); }, {54, 18}},
      {"at zero speed", [&] { return npc->PlayMove({54, 36}, 0, false); }, {54, 36}},
      {"a jump of zero time", [&] { return npc->PlayJumpAnimation({0, 0}, 9, 0); }, {0, 0}},
  };
  // Each case starts where the one before it ended: (18, 18), then (54, 18), then (54, 36), and
  // back to (0, 0). Reordering them changes which ones have a real distance to cover.
  for (const Case& c : cases) {
    rt::RoutineHandle h = c.start();
    // At most one frame may pass, so ending within the call or on the first step both count. The
    // limit of 5 keeps a hanging case short.
    EXPECT_LE(FramesUntilDone(h, 5), 1) << c.what;
    EXPECT_FLOAT_EQ(Pos().x, c.end.x) << c.what;
    EXPECT_FLOAT_EQ(Pos().y, c.end.y) << c.what;
    EXPECT_FALSE(anim->GetBool("isMove")) << c.what;
  }
}

TEST_F(NpcTest, AJumpRisesAndLandsOnTheTarget) {
  rt::RoutineHandle h = npc->PlayJumpAnimation({18, 0}, 9, 0.6f);
  float peak = 0;
  // The height is sampled once a frame and the top can fall between two samples, hence the
  // tolerance on the peak.
  while (h.IsRunning()) {
    Frame();
    peak = std::max(peak, npc->heightTrf->transform.LocalPosition().y);
  }
  EXPECT_NEAR(peak, 9, 0.1);
  EXPECT_FLOAT_EQ(Pos().x, 18);
  // The x position must be exact when the routine ends, while the height is read one frame later.
  Frame();
  EXPECT_NEAR(npc->heightTrf->transform.LocalPosition().y, 0, 1e-3);
}

// Does not use the fixture, so it clears the world itself at both ends.
TEST(Npc2DirTest, MirrorsForRightAndSetsTheUpPose) {
  rt::World::Get().Clear();
  rt::GameObject* go = rt::World::Get().CreateObject("Npc2");
  auto* npc = go->AddComponent<HumanNpc2Dir>();
  npc->rotTrf = rt::World::Get().CreateObject("Rot", go);
  auto* anim = go->AddComponent<rt::Animator>();
  std::vector<std::string> errors;
  anim->SetController(rt::AnimatorController::Parse(kController, "test", &errors));
  npc->visualAnim = anim;
  npc->SetDir(true, true);
  EXPECT_FLOAT_EQ(npc->rotTrf->transform.LocalEulerAngles().y, 180);
  EXPECT_FLOAT_EQ(anim->GetFloat("SeeY"), 1);
  // SeeY returns to 0 here, not to the -1 that HumanNpc writes for Down.
  npc->SetDir(false, false);
  EXPECT_FLOAT_EQ(npc->rotTrf->transform.LocalEulerAngles().y, 0);
  EXPECT_FLOAT_EQ(anim->GetFloat("SeeY"), 0);
  npc->SetMoveActive(true);
  EXPECT_TRUE(anim->GetBool("isMove"));
  rt::World::Get().Clear();
}

}  // namespace
