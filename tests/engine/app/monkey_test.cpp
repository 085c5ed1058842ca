// The script's random player: its span, its seeded moves over the whole play
// area, what stops it (an error line, a failed game check) and the quit it
// turns into a restart.
#include <gtest/gtest.h>

#include "engine/app/script.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace rt {
namespace {

struct MonkeyTest : testing::Test {
  void SetUp() override {
    World::Get().Clear();
    // The quiet setting outlives a test, so TearDown takes it back. Quiet lines still count: the
    // test that calls LogError expects the monkey to notice it.
    SetLogQuiet(true);
  }
  void TearDown() override {
    SetLogQuiet(false);
    World::Get().Clear();
  }
  // Hooks that record what the monkey did.
  void Record(ScriptRunner& r) {
    // A tap leaves one point, a drag two and a back none, so the indexes of `points` and `actions`
    // do not line up.
    r.hooks.tapAt = [this](float x, float y) {
      actions.push_back("tap");
      points.push_back({x, y});
    };
    r.hooks.drag = [this](float x1, float y1, float x2, float y2, float s) {
      actions.push_back("drag");
      points.push_back({x1, y1});
      points.push_back({x2, y2});
      dragSeconds.push_back(s);
    };
    r.hooks.back = [this] { actions.push_back("back"); };
    r.hooks.restart = [this] { ++restarts; };
  }
  int Run(ScriptRunner& r, int maxFrames = 100000, std::function<void(int)> perFrame = {}) {
    int f = 0;
    // Step sees the time first, then perFrame runs, then the frame moves the clock. What perFrame
    // changes is therefore noticed by the next Step at the earliest. maxFrames ends a script that
    // would not finish by itself.
    while (r.Step(World::Get().time.time) && f < maxFrames) {
      if (perFrame) perFrame(f);
      World::Get().Frame(1.0 / 60.0);
      ++f;
    }
    return f;
  }
  std::vector<std::string> actions;
  std::vector<Vec2> points;
  std::vector<float> dragSeconds;
  int restarts = 0;
};

TEST_F(MonkeyTest, MalformedLinesAreRefused) {
  struct Case { const char* text; const char* expect; };
  for (Case c : {Case{"monkey 5\n", "m.txt:1: 'monkey' takes 2 to 34 arguments"},
                 Case{"monkey soon 1\n", "m.txt:1: 'soon' is not a number"},
                 Case{"monkey -2 1\n", "m.txt:1: '-2' is out of range for 'monkey' (0 to 86400)"},
                 Case{"wait 1\nmonkey 5 x7\n", "m.txt:2: 'x7' is not a seed (a whole number up to 18446744073709551615)"}}) {
    ScriptRunner r;
    std::string err;
    EXPECT_FALSE(r.LoadText(c.text, "m.txt", err)) << c.text;
    EXPECT_EQ(err, c.expect);
  }
}

TEST_F(MonkeyTest, RunsItsSpanOverTheWholeAreaThenGoesOn) {
  World::Get().CreateScene("Real");
  ScriptRunner r;
  Record(r);
  std::string err;
  ASSERT_TRUE(r.LoadText("monkey 30 7\nexpect scene Real\n", "m.txt", err)) << err;
  int frames = Run(r);
  EXPECT_TRUE(r.Done());
  EXPECT_FALSE(r.Failed()) << r.FailureMessage();
  // 30 s at 60 frames a second is 1800 frames; the 3 spare ones cover the steps at either end of
  // the span.
  EXPECT_NEAR(frames, 30 * 60, 3);
  int taps = 0, drags = 0, backs = 0;
  // The conditional picks one of the three counters and the ++ lands on it. Whatever is neither a
  // tap nor a drag counts as a back, which holds because Record writes just these three names.
  for (const std::string& a : actions) (a == "tap" ? taps : a == "drag" ? drags : backs)++;
  EXPECT_GT(taps, drags);
  EXPECT_GT(drags, 0);
  EXPECT_GT(backs, 0);
  // The bounds start inside out, lo at the far corner and hi at the origin, so the first point
  // sets both.
  Vec2 lo{180, 320}, hi{0, 0};
  for (Vec2 p : points) {
    EXPECT_TRUE(p.x >= 0 && p.x < 180 && p.y >= 0 && p.y < 320) << p.x << " " << p.y;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Every part of the area gets reached, corners included.
  EXPECT_LT(lo.x, 20);
  EXPECT_LT(lo.y, 30);
  EXPECT_GT(hi.x, 160);
  EXPECT_GT(hi.y, 290);
  for (float s : dragSeconds) EXPECT_TRUE(s >= 0.1f && s <= 0.7f);
}

TEST_F(MonkeyTest, SameSeedSameMovesOtherSeedOthers) {
  // Each run starts from a cleared world and empty records. The lambda returns a copy of `points`,
  // so clearing them for the next run leaves the earlier results whole.
  auto run = [this](const char* text) {
    World::Get().Clear();
    actions.clear();
    points.clear();
    ScriptRunner r;
    Record(r);
    std::string err;
    EXPECT_TRUE(r.LoadText(text, "m.txt", err)) << err;
    Run(r);
    return points;
  };
  std::vector<Vec2> a = run("monkey 5 42\n"), b = run("monkey 5 42\n"), c = run("monkey 5 43\n");
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
  // The sizes are compared first because std::equal takes the length from `a` alone and could read
  // past the end of a shorter `c`.
  EXPECT_FALSE(a.size() == c.size() && std::equal(a.begin(), a.end(), c.begin()));
}

TEST_F(MonkeyTest, AnErrorLineStopsItWithTheLineAndTime) {
  ScriptRunner r;
  Record(r);
  std::string err;
  ASSERT_TRUE(r.LoadText("wait 0.5\nmonkey 10 3\nlog never\n", "m.txt", err)) << err;
  int frames = Run(r, 100000, [](int f) {
    // Frame 120 is 2 s in, and the next Step sees the error, hence "at 2." below. The wait took
    // the first 0.5 s, so the monkey is the line that fails.
    if (f == 120) LogError("something broke");
  });
  EXPECT_TRUE(r.Failed());
  EXPECT_LT(frames, 200);
  const std::string& m = r.FailureMessage();
  EXPECT_NE(m.find("m.txt:2: monkey 10 3"), std::string::npos) << m;
  EXPECT_NE(m.find("an error line was logged at 2."), std::string::npos) << m;
  EXPECT_NE(m.find("last actions:"), std::string::npos) << m;
}

TEST_F(MonkeyTest, NamedChecksRunEveryFrameAndAFailureStopsIt) {
  int calls = 0;
  bool bad = false;
  ScriptRunner::AddCheck("monkey-probe", [&](const std::vector<std::string>& a) -> CheckResult {
    EXPECT_TRUE(a.empty());
    ++calls;
    if (bad) return std::string("the probe saw a fault");
    return std::nullopt;
  });
  ScriptRunner r;
  Record(r);
  std::string err;
  ASSERT_TRUE(r.LoadText("monkey 2 5 monkey-probe\nmonkey 5 5 monkey-probe\n", "m.txt", err)) << err;
  int frames = Run(r, 100000, [&](int f) {
    if (f == 200) bad = true;
  });
  EXPECT_GE(calls, 120);  // every frame of the first span
  EXPECT_TRUE(r.Failed());
  EXPECT_LT(frames, 210);
  EXPECT_NE(r.FailureMessage().find("m.txt:2:"), std::string::npos) << r.FailureMessage();
  EXPECT_NE(r.FailureMessage().find("check 'monkey-probe' failed at 3."), std::string::npos) << r.FailureMessage();
  EXPECT_NE(r.FailureMessage().find("the probe saw a fault"), std::string::npos);
}

TEST_F(MonkeyTest, AQuitDuringTheRunBecomesARestart) {
  ScriptRunner r;
  Record(r);
  EXPECT_FALSE(r.TakeQuitAsRestart());  // no monkey: the quit is the app's
  std::string err;
  ASSERT_TRUE(r.LoadText("monkey 3 9\n", "m.txt", err)) << err;
  bool taken = false;
  Run(r, 100000, [&](int f) {
    // Frame 60 is 1 s into the 3 s span. Taking the quit has to call the restart hook once and let
    // the monkey play on to its end.
    if (f == 60) taken = r.TakeQuitAsRestart();
  });
  EXPECT_TRUE(taken);
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(r.Done());
  EXPECT_FALSE(r.Failed());
  EXPECT_FALSE(r.MonkeyRunning());
  // With the span over, a quit belongs to the app again.
  EXPECT_FALSE(r.TakeQuitAsRestart());
}

}  // namespace
}  // namespace rt
