/*
 * Steps the shared World by hand in 1/60 s frames and checks how tweens follow it: they reach
 * their end values, end with a destroyed target and can be killed per object. World and
 * TweenManager are global, so the fixture empties both around each test to keep leftovers out.
 */
#include "engine/motion/motion.h"

#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "engine/scene/world.h"

namespace rt {
namespace {

struct MotionTest : testing::Test {
  void SetUp() override { World::Get().Clear(); TweenManager::Current().KillAll(); }
  void TearDown() override { TweenManager::Current().KillAll(); World::Get().Clear(); }
  void Frames(int n) { for (int i = 0; i < n; ++i) World::Get().Frame(1.0 / 60.0); }
};

TEST_F(MotionTest, WorldTicksTweensToTheirEnd) {
  GameObject* go = World::Get().CreateObject("Box");
  DOMove(go, {18, 36, 0}, 0.5f).SetEase(Ease::Linear);
  // 15 frames are 0.25 s, half the tween, so x is about 9 of 18. One frame adds 0.6, more than the
  // 0.5 tolerance, so being a frame off would fail.
  Frames(15);
  EXPECT_NEAR(go->transform.Position().x, 9, 0.5);
  // One frame beyond the 30 needed, so rounding in the summed steps cannot leave it short.
  Frames(16);
  EXPECT_EQ(go->transform.Position(), Vec3(18, 36, 0));
}

TEST_F(MotionTest, DestroyedTargetEndsItsTweenAndWaitingRoutine) {
  GameObject* go = World::Get().CreateObject("Box");
  GameObject* waiter = World::Get().CreateObject("Waiter");
  struct C : Component {};
  auto* c = waiter->AddComponent<C>();
  TweenHandle h = DOScale(go, 3, 1.0f);
  bool done = false;
  auto wait = [](TweenHandle t, bool* flag) -> Routine {
    co_await t;
    *flag = true;
  };
  c->StartRoutine(wait(h, &done));
  Frames(5);
  // The tween has run 5 of its 60 frames, so its end must come from the destroy.
  Destroy(go);
  Frames(3);
  EXPECT_FALSE(h.IsAlive());
  EXPECT_TRUE(done);
}

TEST_F(MotionTest, KillTweensOfStopsOnlyThatObject) {
  GameObject* a = World::Get().CreateObject("A");
  GameObject* b = World::Get().CreateObject("B");
  TweenHandle ha = DOMoveX(a, 100, 1);
  TweenHandle hb = DOMoveX(b, 100, 1);
  Frames(2);
  EXPECT_EQ(KillTweensOf(a), 1);
  EXPECT_FALSE(ha.IsAlive());
  EXPECT_TRUE(hb.IsAlive());
}

}  // namespace
}  // namespace rt

#include "engine/motion/motion_fx.h"
#include "engine/ui/image.h"

namespace rt {
namespace {
TEST_F(MotionTest, FillAmountAndFadeReachTheirEnds) {
  GameObject* go = World::Get().CreateObject("Bar");
  auto* img = go->AddComponent<Image>();
  img->fillAmount = 0;
  DOFillAmount(img, 0.7f, 0.2f).SetEase(Ease::Linear);
  DOFade(static_cast<Graphic*>(img), 0.0f, 0.4f);
  Frames(12);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.7f);
  Frames(12);
  EXPECT_FLOAT_EQ(img->color.a, 0.0f);
}
}  // namespace
}  // namespace rt
