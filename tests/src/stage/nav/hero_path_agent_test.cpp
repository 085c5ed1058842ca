// The hero's path agent: path arrival rules, the hooks and their order, the
// path switch blend, teleports and failed or misused paths.
#include <cmath>
#include <string>
#include <vector>

#include "../StageTestWorld.h"
#include "engine/core/log.h"

namespace {

class HeroPathAgentTest : public StageTestWorld {
 protected:
  void SetUp() override {
    StageTestWorld::SetUp();
    MakeHero({0, 0}, false);
    Frame();  // Start runs
  }
  HeroPathAgent& Agent() { return *hero.agent; }
  void Send(rt::Vec2 p) {
    Agent().destination = {p.x, p.y, 0};
    Agent().SearchPath();
  }
};

TEST_F(HeroPathAgentTest, PathEndingAtTheFeetReachesTheEndBeforeThePathHooks) {
  std::vector<std::string> order;
  Agent().reachedAction.Add([&] { order.push_back("reached"); });
  Agent().pathCompleteAction = [&](rt::Vec3) { order.push_back("complete"); };
  Agent().pathCompleteAction2 = [&](const std::vector<rt::Vec3>& pts) {
    order.push_back("complete2");
    EXPECT_GE(pts.size(), 2u);
  };
  Send(Centre({0, 0}));
  Frame();
  ASSERT_EQ(order, (std::vector<std::string>{"reached", "complete", "complete2"}));
  EXPECT_TRUE(Agent().reachedEndOfPath);
}

TEST_F(HeroPathAgentTest, WalksAtItsSpeedAlongThePath) {
  Send(Centre({3, 0}));
  Frame();  // the path arrives
  ASSERT_TRUE(Agent().HasPath());
  rt::Vec2 start = hero.body->Position();
  Frames(10);
  EXPECT_NEAR(rt::Vec2::Distance(start, hero.body->Position()), 54 * 0.2f, 0.01f);
  ASSERT_TRUE(RunUntil([&] { return Agent().reachedEndOfPath; }, 3));
  EXPECT_EQ(HeroTile(), (rt::Vec2i{3, 0}));
}

TEST_F(HeroPathAgentTest, StoppedAgentHoldsStillButStillReportsEachStep) {
  int moves = 0, nonZeroMoves = 0, endSteps = 0;
  Agent().movementAction.Add([&](rt::Vec3 d) {
    ++moves;
    if (d.Length() > 0) ++nonZeroMoves;
  });
  Agent().reachedEndAction.Add([&] { ++endSteps; });
  Agent().isStopped = true;
  Send(Centre({3, 0}));
  Frame();
  rt::Vec2 start = hero.body->Position();
  Frames(5);
  EXPECT_EQ(hero.body->Position(), start);
  EXPECT_EQ(moves, 6);
  EXPECT_EQ(nonZeroMoves, 0);
  EXPECT_EQ(endSteps, 0);

  // At the end of a path the end hook is raised in every step, stopped or not.
  Send(start);
  Frame();
  Frames(3);
  EXPECT_EQ(endSteps, 3);
}

TEST_F(HeroPathAgentTest, AgentThatCannotMoveStillReRequestsAndReportsPaths) {
  int moves = 0, endSteps = 0, completes = 0, completes2 = 0;
  Agent().movementAction.Add([&](rt::Vec3) { ++moves; });
  Agent().reachedEndAction.Add([&] { ++endSteps; });
  Agent().pathCompleteAction = [&](rt::Vec3) { ++completes; };
  Agent().pathCompleteAction2 = [&](const std::vector<rt::Vec3>&) { ++completes2; };
  Agent().canMove = false;
  Send(Centre({0, 0}));  // ends at the feet: at the end at once
  Send(Centre({3, 0}));
  rt::Vec2 start = hero.body->Position();
  Seconds(1.2);
  EXPECT_EQ(hero.body->Position(), start);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(endSteps, 0);
  // The first path, then one re-request each 0.5 s.
  EXPECT_GE(completes, 3);
  EXPECT_EQ(completes, completes2);
}

struct SwitchCase {
  const char* name;
  rt::Vec2i newTarget;
  float expectedPullBack;  // units behind the closest point, at speed 3
};

class PathSwitchTest : public HeroPathAgentTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PathSwitchTest, NewPathStartsBehindOnlyWhenItTurnsBack) {
  const SwitchCase& c = GetParam();
  Agent().speed = 3;
  Send(Centre({4, 0}));
  Frame();
  Frames(10);  // 0.6 units along, moving right
  ASSERT_TRUE(Agent().HasPath());
  Send(Centre(c.newTarget));
  Frame();  // the new path arrives
  EXPECT_EQ(Agent().pathSwitchInterpolationTime, 0.0f);
  EXPECT_NEAR(Agent().interpolator.Distance(), -c.expectedPullBack, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathSwitchTest,
                         ::testing::Values(SwitchCase{"Reverse", {-4, 0}, 3.0f / 5.0f},
                                           SwitchCase{"Ahead", {6, 0}, 0.0f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(HeroPathAgentTest, ReversedPathIsBlendedIntoOverAFifthOfASecond) {
  Agent().speed = 3;
  Send(Centre({4, 0}));
  Frame();
  Frames(10);
  Send(Centre({-4, 0}));
  Frame();
  rt::Vec3 origin = Agent().previousMovementOrigin;
  // The first step still carries on the old way, blended a tenth toward the new path.
  Frame();
  EXPECT_NEAR(hero.body->Position().x, origin.x + 0.06f * 0.9f, 1e-4f);
  // At 0.2 s the blend is over and the hero is on the new path (at its start,
  // which it has just caught up with), heading left from then on.
  Frames(9);
  EXPECT_NEAR(hero.body->Position().x, Agent().interpolator.Position().x, 1e-4f);
  float x = hero.body->Position().x;
  Frames(5);
  EXPECT_LT(hero.body->Position().x, x);
}

TEST_F(HeroPathAgentTest, TeleportWithClearPathDropsThePathAndAsksAgain) {
  Send(Centre({4, 0}));
  Frame();
  Frames(5);
  Agent().Teleport(rt::Vec3(Centre({0, 3})), true);
  EXPECT_FALSE(Agent().HasPath());
  EXPECT_EQ(hero.body->Position(), Centre({0, 3}));
  EXPECT_TRUE(Agent().PathPending());
  Frame();
  ASSERT_TRUE(Agent().HasPath());
  EXPECT_EQ(Agent().PathPoints().front().xy(), Centre({0, 3}));
  EXPECT_EQ(Agent().PathPoints().back().xy(), Centre({4, 0}));
}

TEST_F(HeroPathAgentTest, FailedPathIsIgnoredAndTheOldOneStays) {
  int failed = 0;
  Agent().pathFailedAction = [&](const rt::PathPtr&) { ++failed; };
  Send(Centre({4, 0}));
  Frame();
  rt::PathPtr before = Agent().path;
  ASSERT_TRUE(before);
  Send({std::nanf(""), 0});
  Frame();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Agent().path, before);
  EXPECT_TRUE(Agent().HasPath());
  EXPECT_FALSE(Agent().PathPending());
}

TEST_F(HeroPathAgentTest, SetPathRefusesPathsInProgressAndTheRequestersOwn) {
  rt::LogCapture log;
  Send(Centre({4, 0}));
  rt::PathPtr pending = hero.go->GetComponent<PathRequester>()->Get().GetCurrentPath();
  Agent().SetPath(pending);
  EXPECT_TRUE(log.Contains("still being computed"));
  Frame();
  Agent().SetPath(Agent().path);
  EXPECT_TRUE(log.Contains("requester's own"));

  // A path computed elsewhere is taken as if it had arrived.
  rt::PathPtr other = NavHost::Nav().SearchNow(rt::Vec3(hero.body->Position()), rt::Vec3(Centre({0, 4})));
  Agent().SetPath(other);
  EXPECT_EQ(Agent().path, other);
  Agent().SetPath(nullptr);
  EXPECT_FALSE(Agent().HasPath());
}

TEST_F(HeroPathAgentTest, TargetLivesInTheDestinationSetter) {
  auto* target = rt::World::Get().CreateObject("Target");
  target->transform.SetPosition(rt::Vec3(Centre({2, 2})));
  EXPECT_EQ(Agent().GetTarget(), nullptr);
  Agent().SetTarget(target);
  EXPECT_EQ(Agent().GetTarget(), target);
  EXPECT_EQ(Agent().destination.xy(), Centre({2, 2}));
  Agent().SetTarget(nullptr);
  EXPECT_TRUE(std::isinf(Agent().destination.x));
}

}  // namespace
