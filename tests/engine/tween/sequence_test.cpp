/*
 * Drives sequences of tweens, and the jump and shake tweens, through a manager ticked by hand, and
 * compares the values written with those worked out from the timeline. A test makes its parts,
 * adds them to a sequence before they have run, then ticks and looks at the values, the callback
 * log and the handles. Most steps are 0.25 s, which adds up exactly in binary, so the borders
 * between parts fall right on a frame. The manager, values and log belong to the fixture and start
 * fresh for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace {

using rt::Ease;
using rt::LoopType;
using rt::TweenHandle;
using rt::Vec3;

class SequenceTest : public ::testing::Test {
 protected:
  rt::TweenManager m;
  float vals[4] = {0, 0, 0, 0};
  std::vector<std::string> log;

  // Linear by default, so the value reads directly as the share of the part's time that has
  // passed, times its end.
  TweenHandle Part(int i, float end, float dur, Ease e = Ease::Linear) {
    return m.DoFloat([this, i] { return vals[i]; }, [this, i](float x) { vals[i] = x; }, end, dur).SetEase(e);
  }
  void Run(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) m.Tick(dt, dt);
  }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
  // a: 0..1, interval to 1.5, b and c: 1.5..2.5, d: 0.25..0.75, callback at 2.5.
  auto s = m.MakeSequence()
               .Append(Part(0, 1, 1))
               .AppendInterval(0.5f)
               .Append(Part(1, 1, 1))
               .Join(Part(2, 2, 1))
               .Insert(0.25f, Part(3, 1, 0.5f))
               .AppendCallback([this] { log.push_back("end"); });
  // 1 + 0.5 + 1 = 2.5: the joined part shares the slot of the one before it, and the inserted one
  // ends at 0.75, so neither adds length.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Run(1);
  EXPECT_FLOAT_EQ(vals[0], 0.25f);
  EXPECT_FLOAT_EQ(vals[3], 0);
  Run(1);
  EXPECT_FLOAT_EQ(vals[3], 0.5f);
  Run(4);  // 1.5 s
  EXPECT_FLOAT_EQ(vals[0], 1);
  EXPECT_FLOAT_EQ(vals[3], 1);
  EXPECT_FLOAT_EQ(vals[1], 0);
  Run(2);  // 2.0 s
  EXPECT_FLOAT_EQ(vals[1], 0.5f);
  EXPECT_FLOAT_EQ(vals[2], 1);
  EXPECT_TRUE(log.empty());
  Run(1);
  EXPECT_TRUE(s.IsAlive());
  Run(1);  // 2.5 s
  EXPECT_EQ(log, std::vector<std::string>{"end"});
  EXPECT_FLOAT_EQ(vals[1], 1);
  EXPECT_FLOAT_EQ(vals[2], 2);
  EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTest, PartsReadTheirStartWhenReached) {
  // Relative legs on one value, as a back-and-forth shake built by hand:
  // +d, -d, -d, +d, each leg dur / 4, twice; ends where it started.
  float y = 5;
  auto leg = [&](float by) {
    return m.DoFloat([&] { return y; }, [&](float x) { y = x; }, by, 0.25f).SetEase(Ease::Linear).SetRelative();
  };
  auto s = m.MakeSequence();
  for (int cycle = 0; cycle < 2; ++cycle) s.Append(leg(2)).Append(leg(-2)).Append(leg(-2)).Append(leg(2));
  std::vector<float> seen;
  for (int i = 0; i < 8; ++i) {
    Run(1);
    seen.push_back(y);
  }
  // Had the starts been read as 5 when the legs were made, the second leg would end on 3 instead
  // of 5.
  EXPECT_EQ(seen, (std::vector<float>{7, 5, 3, 5, 7, 5, 3, 5}));
  EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTest, SequenceTimelineIsLinearWhateverTheDefault) {
  // With the out-quad default on the sequence the second leg would start early.
  auto s = m.MakeSequence().Append(Part(0, 1, 1)).Append(Part(1, 1, 1));
  Run(4);
  EXPECT_FLOAT_EQ(vals[0], 1);
  // 1 s of 2 is half the timeline; out-quad would turn that into 0.75, or 1.5 s, and the second
  // part would already stand at 0.5.
  EXPECT_FLOAT_EQ(vals[1], 0);
  // Parts that name no ease still take the default.
  auto p = m.DoFloat([this] { return vals[2]; }, [this](float x) { vals[2] = x; }, 1, 1);
  m.MakeSequence().Append(p);
  Run(1);
  EXPECT_FLOAT_EQ(vals[2], 0.4375f);
  (void)s;
}

TEST_F(SequenceTest, RestartLoopsReplayPartsAndCallbacks) {
  int starts = 0, completes = 0, kills = 0;
  auto a = Part(0, 4, 1).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  auto s = m.MakeSequence()
               .AppendCallback([this] { log.push_back("begin"); })
               .Append(a)
               .AppendCallback([this] { log.push_back("end"); })
               .SetLoops(2);
  Run(5);  // 1.25 s: second cycle, rewound and a quarter in
  EXPECT_FLOAT_EQ(vals[0], 1);
  EXPECT_TRUE(a.IsAlive());  // parts live as long as their sequence
  Run(3);
  EXPECT_FALSE(s.IsAlive());
  EXPECT_FALSE(a.IsAlive());
  EXPECT_FLOAT_EQ(vals[0], 4);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "begin", "end"}));
  // The start callback fires once over both cycles, the complete callback once per cycle, and the
  // kill callback once, when the sequence takes the part down with it.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(kills, 1);
}

// One way takes 2 s, so 2.5 s maps to 4 - 2.5 = 1.5 s on the timeline, the middle of the second
// part, and 3.5 s maps to 0.5 s.
TEST_F(SequenceTest, YoyoLoopsPlayThePartsBackwards) {
  auto s = m.MakeSequence().Append(Part(0, 1, 1)).Append(Part(1, 1, 1)).SetLoops(2, LoopType::Yoyo);
  Run(10);  // 2.5 s: half a second back into the second part
  EXPECT_FLOAT_EQ(vals[0], 1);
  EXPECT_FLOAT_EQ(vals[1], 0.5f);
  Run(4);  // 3.5 s: back into the first part
  EXPECT_FLOAT_EQ(vals[1], 0);
  EXPECT_FLOAT_EQ(vals[0], 0.5f);
  Run(2);
  EXPECT_FALSE(s.IsAlive());
  EXPECT_FLOAT_EQ(vals[0], 0);
  EXPECT_FLOAT_EQ(vals[1], 0);
}

// One tick of 5 s covers three legs of 0.1 s. The total of 1 + 2 + 3 = 6 needs a leg to read its
// start after the one before has been set to its end, even within a single tick.
TEST_F(SequenceTest, OneBigStepPassesEveryPartInOrder) {
  float y = 0;
  auto leg = [&](float by) {
    return m.DoFloat([&] { return y; }, [&](float x) { y = x; }, by, 0.1f).SetRelative();
  };
  int calls = 0;
  m.MakeSequence().Append(leg(1)).AppendCallback([&] { ++calls; }).Append(leg(2)).Append(leg(3));
  Run(1, 5.0f);
  EXPECT_FLOAT_EQ(y, 6);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, KillStopsEveryPart) {
  int kills = 0, sets = 0;
  auto a = m.DoFloat([] { return 0.0f; }, [&](float) { ++sets; }, 1, 1).OnKill([&] { ++kills; });
  auto b = m.DoFloat([] { return 0.0f; }, [&](float) { ++sets; }, 1, 1).OnKill([&] { ++kills; });
  auto s = m.MakeSequence().Append(a).Join(b).OnKill([&] { log.push_back("seq kill"); });
  Run(1);
  EXPECT_EQ(sets, 2);
  s.Kill();
  Run(3);
  EXPECT_EQ(sets, 2);
  EXPECT_EQ(kills, 2);
  EXPECT_FALSE(a.IsAlive());
  EXPECT_FALSE(b.IsAlive());
  EXPECT_EQ(log, std::vector<std::string>{"seq kill"});
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
  int node = 0, other = 0, seqKey = 0;
  auto a = Part(0, 1, 1).SetTarget(&node);
  auto b = Part(1, 1, 1).SetTarget(&other);
  auto s = m.MakeSequence().Append(a).Join(b).SetTarget(&seqKey);
  Run(1);
  EXPECT_TRUE(m.IsTweening(&node));
  EXPECT_EQ(m.KillByTarget(&node), 1);
  float a1 = vals[0];
  Run(1);
  EXPECT_FALSE(a.IsAlive());
  EXPECT_FLOAT_EQ(vals[0], a1);   // the part is stopped
  EXPECT_FLOAT_EQ(vals[1], 0.5f);  // the sequence plays on
  EXPECT_TRUE(s.IsAlive());
  // The count is 1 although b dies as well: a part taken along by its sequence isn't counted.
  EXPECT_EQ(m.KillByTarget(&seqKey), 1);
  EXPECT_FALSE(s.IsAlive());
  EXPECT_FALSE(b.IsAlive());
}

TEST_F(SequenceTest, CompleteRunsToTheEndWithCallbacks) {
  bool completed = false;
  auto s = m.MakeSequence()
               .Append(Part(0, 3, 1))
               .AppendCallback([this] { log.push_back("mid"); })
               .Append(Part(1, 5, 1))
               .OnComplete([&] { completed = true; });
  Run(1);
  // Completes within the call, with no tick: the first part jumps to its end, the callback runs,
  // and the second part, not reached until now, is taken to its end too.
  s.Complete();
  EXPECT_FLOAT_EQ(vals[0], 3);
  EXPECT_FLOAT_EQ(vals[1], 5);
  EXPECT_EQ(log, std::vector<std::string>{"mid"});
  EXPECT_TRUE(completed);
  EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTest, EmptyAndCallbackOnlySequencesEndOnTheFirstTick) {
  auto empty = m.MakeSequence();
  auto calls = m.MakeSequence().AppendCallback([this] { log.push_back("a"); }).AppendCallback([this] {
    log.push_back("b");
  });
  Run(1);
  EXPECT_FALSE(empty.IsAlive());
  EXPECT_FALSE(calls.IsAlive());
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SequenceTest, NestedSequence) {
  auto inner = m.MakeSequence().Append(Part(0, 1, 0.5f)).Append(Part(1, 1, 0.5f));
  // 0.5 + 1 + 0.5 = 2 s per cycle, 4 s for both; the inner sequence plays from 0.5 to 1.5 s like a
  // single part.
  auto outer = m.MakeSequence().AppendInterval(0.5f).Append(inner).Append(Part(2, 1, 0.5f)).SetLoops(2);
  Run(3);  // 0.75 s
  EXPECT_FLOAT_EQ(vals[0], 0.5f);
  Run(3);  // 1.5 s
  EXPECT_FLOAT_EQ(vals[1], 1);
  EXPECT_FLOAT_EQ(vals[2], 0);
  Run(2);  // 2.0 s: first cycle over, rewound
  Run(3);  // 2.75 s
  EXPECT_FLOAT_EQ(vals[0], 0.5f);
  EXPECT_FLOAT_EQ(vals[1], 0);
  EXPECT_FLOAT_EQ(vals[2], 0);
  Run(5);
  EXPECT_FALSE(outer.IsAlive());
  EXPECT_FALSE(inner.IsAlive());
  EXPECT_FLOAT_EQ(vals[2], 1);
}

TEST_F(SequenceTest, CallbackInsideASequenceMayKillIt) {
  int sets = 0;
  // Declared before the callback that refers to it, since the handle gets its value after the
  // lambda is made.
  TweenHandle s;
  auto a = m.DoFloat([] { return 0.0f; }, [&](float) { ++sets; }, 1, 1);
  s = m.MakeSequence().AppendCallback([&] { s.Kill(); }).Append(a);
  Run(2);
  EXPECT_EQ(sets, 0);
  EXPECT_FALSE(a.IsAlive());
}

TEST_F(SequenceTest, MisuseIsRefusedWithAWarning) {
  rt::SetLogQuiet(true);
  rt::LogCapture cap;
  auto started = Part(0, 1, 1);
  Run(1);
  auto s = m.MakeSequence().Append(started);
  EXPECT_TRUE(cap.Contains("fresh tween"));
  cap.Clear();
  auto plain = Part(1, 1, 1);
  plain.Append(Part(2, 1, 1));
  EXPECT_TRUE(cap.Contains("not a sequence"));
  cap.Clear();
  auto endless = Part(3, 1, 1).SetLoops(-1);
  s.Append(endless);
  EXPECT_TRUE(cap.Contains("endless"));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Run(1);
  cap.Clear();
  // The sequence has been ticked by now, so its timeline is fixed: the length stays 1 and doesn't
  // grow to 2.
  s.AppendInterval(1);
  EXPECT_TRUE(cap.Contains("has started"));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  rt::SetLogQuiet(false);
}

// --- jumps and shakes ---

TEST_F(SequenceTest, JumpHopsAlongYAndLandsOnTheEnd) {
  Vec3 p{0, 0, 0};
  // Two hops in 1 s take 0.5 s apiece, so 0.25 s is the top of the first: a quarter of the rise,
  // 1, plus the hop height, 2.
  auto j = m.DoJump([&] { return p; }, [&](Vec3 x) { p = x; }, {10, 4, 0}, 2, 2, 1).SetEase(Ease::Linear);
  Run(1);  // top of the first hop
  EXPECT_FLOAT_EQ(p.x, 2.5f);
  EXPECT_FLOAT_EQ(p.y, 1 + 2);
  Run(1);  // between hops: on the straight line
  EXPECT_FLOAT_EQ(p.x, 5);
  EXPECT_FLOAT_EQ(p.y, 2);
  Run(2);
  EXPECT_EQ(p, (Vec3{10, 4, 0}));
  EXPECT_FALSE(j.IsAlive());
}

// Plays a 1 s shake in up to 120 small ticks and returns the position after each one; last, if
// given, receives the final position. The tween refers to the local p, so it must be over before
// the function returns.
std::vector<Vec3> ShakePath(rt::TweenManager& m, rt::Random* rnd, Vec3 start, Vec3 strength, float randomness,
                            bool fadeOut, Vec3* last = nullptr) {
  Vec3 p = start;
  std::vector<Vec3> path;
  auto t = m.DoShakePosition([&] { return p; }, [&](Vec3 x) { p = x; }, 1, strength, 20, randomness, false, fadeOut,
                             rnd)
               .SetEase(Ease::Linear);
  for (int i = 0; i < 120 && t.IsAlive(); ++i) {
    m.Tick(1.0f / 120, 1.0f / 120);
    path.push_back(p);
  }
  if (last) *last = p;
  return path;
}

TEST_F(SequenceTest, ShakeStaysNearAndReturnsToTheStart) {
  rt::Random rnd(7);
  Vec3 start{3, 4, 5}, last;
  auto path = ShakePath(m, &rnd, start, {2, 1, 0}, 90, true, &last);
  EXPECT_EQ(last, start);
  float earlyMax = 0, lateMax = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    Vec3 d = path[i] - start;
    EXPECT_LE(std::fabs(d.x), 2 + 1e-4f);
    EXPECT_LE(std::fabs(d.y), 1 + 1e-4f);
    EXPECT_EQ(d.z, 0);
    float len = std::fabs(d.x) + std::fabs(d.y);
    if (i < path.size() / 4) earlyMax = std::max(earlyMax, len);
    else if (i >= path.size() * 3 / 4) lateMax = std::max(lateMax, len);
  }
  EXPECT_GT(earlyMax, 0.5f);
  EXPECT_LT(lateMax, earlyMax);  // fading out
}

TEST_F(SequenceTest, ShakeIsDeterministicForASeed) {
  rt::Random a(42), b(42), c(43);
  auto pa = ShakePath(m, &a, {}, {1, 1, 1}, 90, false);
  auto pb = ShakePath(m, &b, {}, {1, 1, 1}, 90, false);
  auto pc = ShakePath(m, &c, {}, {1, 1, 1}, 90, false);
  EXPECT_EQ(pa, pb);
  EXPECT_NE(pa, pc);

  // Without a source of its own a shake draws from the manager's.
  rt::Random g1(5), g2(5);
  m.SetRandom(&g1);
  auto pg1 = ShakePath(m, nullptr, {}, {1, 1, 0}, 90, true);
  m.SetRandom(&g2);
  auto pg2 = ShakePath(m, nullptr, {}, {1, 1, 0}, 90, true);
  EXPECT_EQ(pg1, pg2);
  // The manager is a fixture member and outlives g2, so it must let go of the pointer here.
  m.SetRandom(nullptr);
}

TEST_F(SequenceTest, ShakeWithoutRandomnessSwingsOnOneLine) {
  rt::Random rnd(3);
  auto path = ShakePath(m, &rnd, {}, {1, 1, 0}, 0, false);
  Vec3 dir{};
  for (const Vec3& p : path)
    if (p.x * p.x + p.y * p.y > 0.01f) {
      dir = p;
      break;
    }
  // The 2D cross product is zero when a point lies on the line through the origin along dir.
  for (const Vec3& p : path) EXPECT_NEAR(p.x * dir.y - p.y * dir.x, 0, 1e-4f);
}

}  // namespace
