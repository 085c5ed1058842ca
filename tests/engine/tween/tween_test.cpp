/*
 * Checks single tweens against a manager ticked by hand: the value written per frame, the order
 * and count of callbacks, and what handles do once their tween is gone. A test makes a tween,
 * chains settings onto its handle, ticks a number of frames and compares. Left alone, a new tween
 * waits for the next tick before it reads its start value, so settings chained after creation
 * still count. Later tests act from within callbacks, where tweens are killed, completed, changed
 * or started in the middle of a tick.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using rt::Ease;
using rt::LoopType;
using rt::TweenHandle;

class TweenTest : public ::testing::Test {
 protected:
  rt::TweenManager m;
  float v = 0;
  // Lets a test tell a setter that wasn't called from one that wrote the same value again.
  int sets = 0;  // setter calls on v

  TweenHandle Float(float end, float dur) {
    return m.DoFloat([this] { return v; }, [this](float x) { v = x; ++sets; }, end, dur);
  }
  void Run(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) m.Tick(dt, dt);
  }
};

TEST_F(TweenTest, EndsExactlyOnTheEndValueAtTheFinalFrame) {
  // 1/60 s frames: the float sum of 60 frames is not exactly 1.
  auto t = Float(0.7f, 1.0f);
  Run(59, 1.0f / 60);
  EXPECT_TRUE(t.IsAlive());
  EXPECT_LT(v, 0.7f);
  Run(1, 1.0f / 60);
  // Compared exactly: at the end the given value itself must be written, since start + (end -
  // start) may be off by a rounding error.
  EXPECT_EQ(v, 0.7f);
  EXPECT_FALSE(t.IsAlive());

  rt::Vec3 p{1, 2, 3};
  rt::Color c{0.1f, 0.2f, 0.3f, 0.4f};
  rt::Vec2 q{0, 0};
  int n = 0;
  m.DoVec3([&] { return p; }, [&](rt::Vec3 x) { p = x; }, {3.3f, -7.1f, 0.7f}, 0.5f).SetEase(Ease::OutBack);
  m.DoColor([&] { return c; }, [&](rt::Color x) { c = x; }, {0.9f, 0.7f, 0.3f, 1.0f}, 0.5f);
  m.DoVec2([&] { return q; }, [&](rt::Vec2 x) { q = x; }, {1.0f / 3, 2.0f / 3}, 0.5f).SetEase(Ease::InBack);
  m.DoInt([&] { return n; }, [&](int x) { n = x; }, 17, 0.5f);
  Run(30, 1.0f / 60);
  EXPECT_EQ(p, (rt::Vec3{3.3f, -7.1f, 0.7f}));
  EXPECT_EQ(c, (rt::Color{0.9f, 0.7f, 0.3f, 1.0f}));
  EXPECT_EQ(q, (rt::Vec2{1.0f / 3, 2.0f / 3}));
  EXPECT_EQ(n, 17);
  EXPECT_EQ(m.ActiveCount(), 0);
}

TEST_F(TweenTest, NoEaseNamedUsesTheManagerDefault) {
  Float(1, 1);
  Run(1);
  EXPECT_FLOAT_EQ(v, 0.4375f);  // out-quad at a quarter

  m.KillAll();
  v = 0;
  m.SetDefaultEase(Ease::Linear);
  Float(1, 1);
  Run(1);
  EXPECT_FLOAT_EQ(v, 0.25f);

  m.KillAll();
  v = 0;
  Float(1, 1).SetEase(Ease::InQuad);
  Run(1);
  EXPECT_FLOAT_EQ(v, 0.0625f);
}

TEST_F(TweenTest, CurveFromDataDrivesTheValue) {
  // An out-and-back curve: the tween ends where the curve ends, back on the start.
  auto curve = rt::EaseCurve::Parse("[[0, 0], [0.5, 1], [1, 0]]", "test", nullptr, rt::CurveTangents::Linear);
  ASSERT_TRUE(curve.has_value());
  v = 2;
  auto t = Float(10, 1).SetEase(*curve);
  Run(1);
  EXPECT_FLOAT_EQ(v, 6);
  Run(1);
  EXPECT_FLOAT_EQ(v, 10);
  Run(2);
  EXPECT_FLOAT_EQ(v, 2);
  EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
  bool started = false;
  auto t = Float(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
  Run(1);
  EXPECT_FALSE(started);
  EXPECT_EQ(sets, 0);
  v = 6;  // moved by something else during the delay
  Run(1);
  EXPECT_TRUE(started);
  // The delay ends right on this frame with no time left over, so the setter runs with the start
  // value just read.
  EXPECT_FLOAT_EQ(v, 6);
  Run(2);
  EXPECT_FLOAT_EQ(v, 8);  // halfway from 6 to 10
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  Run(2);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenTest, DelayLeftoverCountsTowardsTheTween) {
  // Delay 0.1 in a 0.25 frame: the remaining 0.15 s already moves the value.
  Float(1, 1).SetEase(Ease::Linear).SetDelay(0.1f);
  Run(1);
  EXPECT_NEAR(v, 0.15f, 1e-6f);
}

// One row for a linear tween from 0 to 10 with cycles of 1 s. sampleAt should be a multiple of
// 0.25 and lie before the end, because it is turned into a frame count and at least one frame must
// remain. endValue isn't read for endless rows. In the third row 2.25 s is a quarter into the
// third cycle, which runs forward again: 2.5.
struct LoopCase {
  int loops;
  LoopType type;
  float sampleAt;   // seconds
  float sample;     // value then
  int endFrame;     // frames of 0.25 s until it ends; -1 for endless
  float endValue;
};

TEST_F(TweenTest, Loops) {
  const LoopCase cases[] = {
      {3, LoopType::Restart, 1.25f, 2.5f, 12, 10},
      {2, LoopType::Yoyo, 1.25f, 7.5f, 8, 0},
      {3, LoopType::Yoyo, 2.25f, 2.5f, 12, 10},
      {0, LoopType::Restart, 0.5f, 5, 4, 10},  // 0 counts as one cycle
      {-1, LoopType::Restart, 7.25f, 2.5f, -1, 0},
      {-1, LoopType::Yoyo, 7.25f, 7.5f, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "loops " << c.loops << " yoyo " << (c.type == LoopType::Yoyo));
    v = 0;
    int completes = 0;
    auto t = Float(10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
    int sampleFrame = static_cast<int>(c.sampleAt / 0.25f);
    Run(sampleFrame);
    EXPECT_FLOAT_EQ(v, c.sample);
    if (c.endFrame < 0) {
      Run(100);
      EXPECT_TRUE(t.IsAlive());
      // With a sample at 7.25 s that is 29 + 100 = 129 frames, or 32 whole cycles of 4 frames.
      EXPECT_EQ(t.CompletedLoops(), (sampleFrame + 100) / 4);
      EXPECT_FLOAT_EQ(t.FullDuration(), -1);
      // An endless tween would otherwise keep writing v during the next row.
      t.Kill();
      continue;
    }
    // Stops one frame short of the end, for the first row after 12 - 5 - 1 = 6 more frames, so
    // that the end is pinned to a single frame.
    Run(c.endFrame - sampleFrame - 1);
    EXPECT_TRUE(t.IsAlive());
    Run(1);
    EXPECT_FALSE(t.IsAlive());
    EXPECT_FLOAT_EQ(v, c.endValue);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, YoyoMirrorsTheEaseOnTheWayBack) {
  Float(1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Run(5);  // 0.25 s into the way back: the value of 0.75 s forward
  // 0.75 * 0.75; easing the way back on its own would give 1 - 0.0625 = 0.9375.
  EXPECT_FLOAT_EQ(v, 0.5625f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  v = 5;
  Float(3, 1).SetEase(Ease::Linear).SetRelative();
  v = 7;  // the start is read on the first tick
  Run(2);
  // 7 + 3 / 2; with a start read at creation it would be 6.5.
  EXPECT_FLOAT_EQ(v, 8.5f);
  Run(2);
  EXPECT_FLOAT_EQ(v, 10);

  // Restart loops of a relative tween go back to the same start each cycle.
  v = 5;
  Float(3, 1).SetEase(Ease::Linear).SetRelative().SetLoops(2);
  Run(5);
  EXPECT_FLOAT_EQ(v, 5.75f);
  Run(3);
  EXPECT_FLOAT_EQ(v, 8);

  rt::Vec2 p{1, 1};
  m.DoVec2([&] { return p; }, [&](rt::Vec2 x) { p = x; }, {2, -3}, 0.5f).SetRelative();
  Run(2);
  EXPECT_EQ(p, (rt::Vec2{3, -2}));
}

TEST_F(TweenTest, FromSetsTheGivenValueAtOnceAndReturns) {
  v = 5;
  Float(0, 1).SetEase(Ease::Linear).From();
  // The jump happens inside From, with no tick, and the value held before it, 5, becomes the end.
  EXPECT_FLOAT_EQ(v, 0);
  Run(2);
  EXPECT_FLOAT_EQ(v, 2.5f);
  Run(2);
  EXPECT_FLOAT_EQ(v, 5);

  v = 5;
  Float(2, 1).SetEase(Ease::Linear).From(true);
  EXPECT_FLOAT_EQ(v, 7);
  Run(4);
  EXPECT_FLOAT_EQ(v, 5);
}

// The expected duration is |to - from| / speed, so direction doesn't matter: from 10 to 5 at 20
// gives 5 / 20 = 0.25.
struct SpeedCase {
  const char* name;
  float from, to, speed, expectDuration;
};

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
  const SpeedCase cases[] = {
      {"36 units at 18/s", 0, 36, 18, 2},
      {"backwards", 10, 5, 20, 0.25f},
      {"no distance", 3, 3, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    v = c.from;
    auto t = Float(c.to, c.speed).SetEase(Ease::Linear).SetSpeedBased();
    EXPECT_FLOAT_EQ(t.Duration(), 0);  // unknown until it starts
    // A tick of no length starts the tween, which reads its start and fixes the duration, but
    // moves it no further; with no distance to cover it also ends here.
    m.Tick(0, 0);
    EXPECT_FLOAT_EQ(t.Duration(), c.expectDuration);
    int frames = static_cast<int>(c.expectDuration / 0.25f);
    if (frames > 0) {
      Run(frames - 1);
      EXPECT_TRUE(t.IsAlive());
      Run(1);
    } else {
      EXPECT_FALSE(t.IsAlive());
    }
    EXPECT_FALSE(t.IsAlive());
    EXPECT_FLOAT_EQ(v, c.to);
  }

  rt::Vec2 p{0, 0};
  auto t = m.DoVec2([&] { return p; }, [&](rt::Vec2 x) { p = x; }, {3, 4}, 10).SetSpeedBased();
  m.Tick(0, 0);
  // The distance is the length of the vector, 5 for (3, 4), over a speed of 10.
  EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
}

TEST_F(TweenTest, SpeedZeroFinishesAtOnceInsteadOfNever) {
  rt::SetLogQuiet(true);
  rt::LogCapture cap;
  auto t = Float(10, 0).SetSpeedBased();
  // Distance over a speed of 0 gives no usable duration; the tween takes the end value on this
  // tick and leaves a warning.
  Run(1);
  EXPECT_FALSE(t.IsAlive());
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_TRUE(cap.Contains("speed-based"));
  rt::SetLogQuiet(false);
}

TEST_F(TweenTest, SnappingRoundsAndIntsStepWhole) {
  Float(10, 1).SetEase(Ease::Linear).SetSnapping();
  Run(1, 0.125f);
  EXPECT_FLOAT_EQ(v, 1);  // 1.25 rounded
  Run(1, 0.125f);
  EXPECT_FLOAT_EQ(v, 3);  // 2.5 rounds away from zero

  int n = 0;
  std::vector<int> seen;
  m.DoInt([&] { return n; }, [&](int x) { n = x; seen.push_back(x); }, 3, 1).SetEase(Ease::Linear);
  Run(4);
  // The setter is called on each frame even when the rounded value hasn't changed, hence 2 twice.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));  // 0.75, 1.5, 2.25, 3
}

TEST_F(TweenTest, UnscaledTimeRunsWhileTheGameIsPaused) {
  float u = 0;
  auto scaled = Float(1, 1);
  auto unscaled = m.DoFloat([&] { return u; }, [&](float x) { u = x; }, 1, 1).SetUnscaledTime();
  for (int i = 0; i < 4; ++i) m.Tick(0, 0.25f);
  EXPECT_FALSE(unscaled.IsAlive());
  EXPECT_FLOAT_EQ(u, 1);
  EXPECT_TRUE(scaled.IsAlive());
  EXPECT_FLOAT_EQ(v, 0);
}

// Adds a log to the plain fixture, with one entry per callback call, so that a whole run can be
// compared as one list.
class CallbackOrder : public TweenTest {
 protected:
  std::vector<std::string> log;
  TweenHandle Logged(float end, float dur) {
    return Float(end, dur)
        .OnStart([this] { log.push_back("start"); })
        .OnUpdate([this] { log.push_back("update"); })
        .OnComplete([this] { log.push_back("complete"); })
        .OnKill([this] { log.push_back("kill"); });
  }
  using L = std::vector<std::string>;
};

TEST_F(CallbackOrder, RunToTheEnd) {
  Logged(1, 0.5f);
  Run(3);
  EXPECT_EQ(log, (L{"start", "update", "update", "complete", "kill"}));
}

TEST_F(CallbackOrder, KillSkipsComplete) {
  auto t = Logged(1, 1);
  Run(1);
  t.Kill();
  t.Kill();  // a second kill of a dead handle does nothing
  Run(2);
  EXPECT_EQ(log, (L{"start", "update", "kill"}));
}

TEST_F(CallbackOrder, CompleteBeforeItStarted) {
  auto t = Logged(4, 1).SetDelay(1);
  t.Complete();
  // Completing cuts the delay short and still goes through start and update first.
  EXPECT_EQ(log, (L{"start", "update", "complete", "kill"}));
  EXPECT_FLOAT_EQ(v, 4);
  EXPECT_FALSE(t.IsAlive());
}

TEST_F(CallbackOrder, KillWithCompleteJumpsToTheEnd) {
  auto t = Logged(4, 1);
  Run(1);
  t.Kill(true);
  // The second update comes from the jump to the end, not from a tick.
  EXPECT_EQ(log, (L{"start", "update", "update", "complete", "kill"}));
  EXPECT_FLOAT_EQ(v, 4);
}

TEST_F(CallbackOrder, ZeroDurationCompletesOnTheNextTick) {
  auto t = Logged(3, 0);
  // Ending at creation would be too early for the callbacks, which are chained on afterwards.
  EXPECT_TRUE(t.IsAlive());
  EXPECT_FLOAT_EQ(v, 0);
  Run(1);
  EXPECT_FLOAT_EQ(v, 3);
  EXPECT_EQ(log, (L{"start", "update", "complete", "kill"}));
}

TEST_F(TweenTest, CompleteOnEndlessLoopsEndsTheCurrentCycle) {
  auto t = Float(10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Run(5);  // in the second (backward) cycle
  bool completed = false;
  t.OnComplete([&] { completed = true; }).Complete();
  EXPECT_TRUE(completed);
  // The second yoyo cycle runs from 10 back to 0, so its end is the start value; an endless tween
  // has no last cycle to jump to.
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenTest, KillByTarget) {
  int a = 0, b = 0;
  float x = 0, y = 0, z = 0;
  int completes = 0;
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "with complete" : "without complete");
    x = y = z = 0;
    completes = 0;
    auto t1 = m.DoFloat([&] { return x; }, [&](float f) { x = f; }, 1, 1).SetTarget(&a).OnComplete([&] { ++completes; });
    auto t2 = m.DoFloat([&] { return y; }, [&](float f) { y = f; }, 1, 1).SetTarget(&a).OnComplete([&] { ++completes; });
    auto t3 = m.DoFloat([&] { return z; }, [&](float f) { z = f; }, 1, 1).SetTarget(&b);
    Run(1);
    EXPECT_TRUE(m.IsTweening(&a));
    float x1 = x;
    EXPECT_EQ(m.KillByTarget(&a, complete), 2);
    EXPECT_FALSE(t1.IsAlive());
    EXPECT_FALSE(t2.IsAlive());
    EXPECT_FALSE(m.IsTweening(&a));
    EXPECT_TRUE(t3.IsAlive());
    Run(1);
    EXPECT_FLOAT_EQ(x, complete ? 1.0f : x1);
    EXPECT_FLOAT_EQ(y, complete ? 1.0f : x1);
    EXPECT_EQ(completes, complete ? 2 : 0);
    EXPECT_GT(z, x1);
    // t3 isn't matched by &a and would keep running into the next round.
    t3.Kill();
  }
  EXPECT_EQ(m.KillByTarget(&a), 0);
  EXPECT_EQ(m.KillByTarget(nullptr), 0);  // untargeted tweens are never matched
}

TEST_F(TweenTest, KillFromACallbackStopsTheOtherTweenAtOnce) {
  float w = 0;
  int wSets = 0;
  TweenHandle later;
  // The first tween is updated before the second in the same tick, so the kill lands before the
  // second has set anything.
  Float(1, 1).OnUpdate([&] { later.Kill(); });
  later = m.DoFloat([&] { return w; }, [&](float f) { w = f; ++wSets; }, 1, 1);
  Run(3);
  EXPECT_EQ(wSets, 0);
  EXPECT_FALSE(later.IsAlive());
}

TEST_F(TweenTest, KillItselfFromItsUpdate) {
  int updates = 0, kills = 0;
  bool completed = false;
  // The lambda refers to this variable, which is filled in after the lambda is made and before the
  // first tick.
  TweenHandle self;
  self = Float(1, 1)
             .OnUpdate([&] {
               if (++updates == 2) self.Kill();
             })
             .OnComplete([&] { completed = true; })
             .OnKill([&] { ++kills; });
  Run(6);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(sets, 2);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillByTargetOfItselfInsideItsComplete) {
  int a = 0, kills = 0;
  Float(1, 0.25f).SetTarget(&a).OnComplete([&] { m.KillByTarget(&a); }).OnKill([&] { ++kills; });
  Run(2);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, CompleteFromItsOwnCallbacksCompletesOnce) {
  int completes = 0, kills = 0;
  TweenHandle a;
  // Complete is called from inside an update and again from inside complete; the inner call must
  // not start another round of callbacks, which would recurse.
  a = Float(1, 1).OnUpdate([&] { a.Complete(); }).OnComplete([&] { ++completes; a.Complete(); }).OnKill([&] {
    ++kills;
  });
  Run(1);
  EXPECT_FALSE(a.IsAlive());
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);

  // The same on the last frame, through the normal end.
  completes = kills = 0;
  TweenHandle b;
  b = Float(2, 0.25f).OnComplete([&] { ++completes; b.Complete(); b.Kill(true); }).OnKill([&] { ++kills; });
  Run(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, TweenStartedFromACallbackWaitsForTheNextTick) {
  float w = 0;
  TweenHandle next;
  Float(1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
    next = m.DoFloat([&] { return w; }, [&](float f) { w = f; }, 1, 0.5f).SetEase(Ease::Linear);
  });
  Run(1);
  EXPECT_TRUE(next.IsAlive());
  // Updated in the tick that made it, w would already be 0.25 / 0.5 = 0.5.
  EXPECT_FLOAT_EQ(w, 0);
  Run(1);
  EXPECT_FLOAT_EQ(w, 0.5f);
}

TEST_F(TweenTest, CallbacksMayReplaceThemselvesWhileRunning) {
  int first = 0, second = 0;
  TweenHandle t;
  t = Float(1, 1).OnUpdate([&] {
    ++first;
    // Replaces the function that is running right now. The lambda goes on to use its captures in
    // the next statement, so it has to stay alive until it returns.
    t.OnUpdate([&] { ++second; });
    t.OnComplete([&] { t.OnComplete(nullptr); });
  });
  Run(4);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
}

TEST_F(TweenTest, DeadLinkKillsSilently) {
  bool alive = true;
  std::vector<std::string> log;
  auto t = Float(1, 1)
               .SetLink([&] { return alive; })
               .OnUpdate([&] { log.push_back("update"); })
               .OnComplete([&] { log.push_back("complete"); })
               .OnKill([&] { log.push_back("kill"); });
  Run(2);
  alive = false;
  Run(1);
  EXPECT_FALSE(t.IsAlive());
  EXPECT_EQ(sets, 2);
  // A dead link ends the tween without OnKill or OnComplete: the log holds the two updates and
  // nothing else.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "update"}));

  // Completing or killing by target does not call the setter of a dead link either.
  sets = 0;
  int key = 0;
  auto c = Float(1, 1).SetLink([] { return false; }).SetTarget(&key);
  c.Complete();
  EXPECT_FALSE(c.IsAlive());
  Float(1, 1).SetLink([] { return false; }).SetTarget(&key);
  m.KillByTarget(&key, true);
  EXPECT_EQ(sets, 0);
}

TEST_F(TweenTest, LinkDyingInsideOnStartStopsTheFirstSet) {
  bool alive = true;
  Float(1, 1).SetLink([&] { return alive; }).OnStart([&] { alive = false; });
  Run(1);
  // The link has to be asked again after OnStart, since it was still alive when the tick began.
  EXPECT_EQ(sets, 0);
}

TEST_F(TweenTest, LinkDeadDuringTheDelay) {
  bool alive = true, started = false;
  auto t = Float(1, 1).SetDelay(1).SetLink([&] { return alive; }).OnStart([&] { started = true; });
  Run(1);
  alive = false;
  // Ten more frames would be enough for the rest of the delay and the whole tween, so a late start
  // would show.
  Run(10);
  EXPECT_FALSE(t.IsAlive());
  EXPECT_FALSE(started);
  EXPECT_EQ(sets, 0);
}

TEST_F(TweenTest, HandlesOfFinishedTweensStayDeadWhenTheirSlotIsReused) {
  auto old = Float(1, 0.25f);
  Run(1);
  EXPECT_FALSE(old.IsAlive());
  auto fresh = Float(2, 1);  // takes the freed slot
  EXPECT_TRUE(fresh.IsAlive());
  EXPECT_FALSE(old.IsAlive());
  EXPECT_NE(old, fresh);
  // The chain goes on through a dead handle; if the handle matched by slot alone, these calls
  // would delay, pause and kill fresh.
  old.SetDelay(5).Pause().Kill();  // no effect on the new tween
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_FLOAT_EQ(fresh.Delay(), 0);

  TweenHandle none;
  EXPECT_FALSE(none.IsAlive());
  none.SetEase(Ease::Linear).Complete();
  EXPECT_FLOAT_EQ(none.Elapsed(), 0);
}

TEST_F(TweenTest, PauseAndPlay) {
  auto t = Float(1, 1).SetEase(Ease::Linear);
  Run(1);
  t.Pause();
  EXPECT_TRUE(t.IsAlive());
  EXPECT_FALSE(t.IsPlaying());
  Run(4);
  EXPECT_FLOAT_EQ(v, 0.25f);
  t.Play();
  Run(1);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, TickFromInsideACallbackIsRefused) {
  rt::SetLogQuiet(true);
  rt::LogCapture cap;
  Float(1, 1).SetEase(Ease::Linear).OnUpdate([&] { m.Tick(1, 1); });
  Run(1);
  // Had the inner tick gone through, its 1 s would have finished the tween at 1.
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_TRUE(cap.Contains("inside a tween callback"));
  rt::SetLogQuiet(false);
}

TEST_F(TweenTest, KillAll) {
  int kills = 0;
  Float(1, 1).OnKill([&] { ++kills; });
  Float(1, 1).OnKill([&] { ++kills; });
  m.KillAll(true);
  EXPECT_EQ(kills, 2);
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_EQ(m.ActiveCount(), 0);
}

TEST(TweenCurrent, ShortcutsUseTheCurrentManager) {
  rt::TweenManager mine;
  rt::TweenManager::SetCurrent(&mine);
  float v = 0;
  rt::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f).SetTarget(&v);
  EXPECT_EQ(mine.ActiveCount(), 1);
  EXPECT_EQ(rt::KillTweens(&v, true), 1);
  EXPECT_FLOAT_EQ(v, 1);
  // Must happen before mine goes out of scope, or the current pointer would refer to a dead
  // manager; with null, Current falls back to the global one.
  rt::TweenManager::SetCurrent(nullptr);
  EXPECT_EQ(&rt::TweenManager::Current(), &rt::TweenManager::Global());
}

}  // namespace
