// The family house's small rules: the cushion colour draw, knob and mirror
// steps, the hum's level, the candle filter, the plate's compaction and the
// shadow fade.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "engine/core/random.h"
#include "stages/home/ApartRules.h"

namespace {

// Each non-empty row adds up to 9, so a refusal comes from how the cushions are split and not from
// a wrong total. Equal counts alone do not refuse a row: {2, 2, 5} passes while {1, 1, 7} and {3,
// 3, 3} fail. An empty list is refused too.
TEST(ApartCushions, CountsAreAcceptedOnlyWhenTheCodeKeepsItsSecret) {
  struct Case {
    std::vector<int> counts;
    bool accepted;
  } cases[] = {
      {{2, 3, 2, 2}, true},      {{3, 3, 2, 1}, false},  {{1, 1, 3, 4}, false}, {{0, 3, 3, 3}, false},
      {{2, 2, 2, 2, 1}, true},   {{9}, true},            {{4, 5}, true},        {{1, 8}, true},
      {{3, 6}, true},            {{1, 1, 7}, false},     {{3, 3, 3}, false},    {{2, 2, 5}, true},
      {{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.counts));
    EXPECT_EQ(apart::CushionCountsAccepted(c.counts), c.accepted);
  }
}

TEST(ApartCushions, DrawsOverManySeedsAlwaysKeepTheRule) {
  // Each allowed number of colours gets the same 300 seeds, so a failure can be repeated from the
  // seed and colour count in its message.
  for (int colours = 1; colours <= apart::kMaxCushionColours; ++colours)
    for (uint64_t seed = 1; seed <= 300; ++seed) {
      rt::Random r(seed);
      std::vector<int> drawn = apart::DrawCushionColours(r, colours);
      ASSERT_EQ(drawn.size(), static_cast<size_t>(apart::kCushionCount));
      std::vector<int> counts = apart::CountColours(drawn, colours);
      // A lower sum would mean that some drawn colour was not counted, and the rule below would
      // then judge the wrong numbers.
      ASSERT_EQ(std::accumulate(counts.begin(), counts.end(), 0), apart::kCushionCount) << "seed " << seed;
      ASSERT_TRUE(apart::CushionCountsAccepted(counts)) << "seed " << seed << " colours " << colours;
    }
}

// The set holds whole arrangements, cushion by cushion, not just counts. More than 40 different
// ones out of 50 seeds leaves room for at most 9 repeats.
TEST(ApartCushions, FiveColoursStillVaryFromSeedToSeed) {
  std::set<std::vector<int>> seen;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    rt::Random r(seed);
    seen.insert(apart::DrawCushionColours(r, 5));
  }
  EXPECT_GT(seen.size(), 40u);
}

// Level 0 is off and the highest level equals the number of lights, so with 3 lights the cycle is
// 0, 1, 2, 3, 0. A knob without lights stays at 0.
TEST(ApartKnobs, LevelsRunUpToTheLightsThenTurnOff) {
  struct Case {
    int level, lights, next;
  } cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 3}, {3, 3, 0}, {0, 1, 1}, {1, 1, 0}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(apart::NextKnobLevel(c.level, c.lights), c.next) << c.level << "/" << c.lights;
}

TEST(ApartKnobs, TheHumFollowsTheHighestKnob) {
  // -1 stands for a knob that adds no hum. The result is the largest entry, so {1, 2, 0} gives 2,
  // and an empty list gives -1 just as all-off knobs do.
  EXPECT_EQ(apart::HumLevelIndex({-1, -1, -1}), -1);
  EXPECT_EQ(apart::HumLevelIndex({}), -1);
  EXPECT_EQ(apart::HumLevelIndex({0, -1, -1}), 0);
  EXPECT_EQ(apart::HumLevelIndex({1, 2, 0}), 2);
  EXPECT_EQ(apart::HumLevelIndex({-1, -1, 2}), 2);
}

TEST(ApartMirrors, AFreshMirrorGoesDownFirstAndBouncesAtBothEnds) {
  // Start at height 2 of four, moving down (a fresh mirror).
  int h = 2;
  bool up = false;
  std::vector<int> walk;
  for (int i = 0; i < 8; ++i) {
    // Height and direction are both fed back into the next step. The turn happens within the step
    // that would leave the range, so 0 is followed by 1 and 3 by 2, with no height shown twice.
    apart::MirrorStep s = apart::NextMirrorHeight(h, up, 4);
    h = s.height;
    up = s.goingUp;
    walk.push_back(h);
  }
  EXPECT_EQ(walk, (std::vector<int>{1, 0, 1, 2, 3, 2, 1, 0}));
  // Two heights just toggle.
  EXPECT_EQ(apart::NextMirrorHeight(0, false, 2).height, 1);
  // At the top and still moving up, the mirror has to turn: it lands on 0 and reports that it now
  // goes down.
  EXPECT_EQ(apart::NextMirrorHeight(1, true, 2).height, 0);
  EXPECT_FALSE(apart::NextMirrorHeight(1, true, 2).goingUp);
}

// The rows mark the borders of the filter: two neighbouring pairs pass in {0, 1, 1, 2, 2, 3}, but
// a run of three is refused, as are a pair at the very end after a climb and a plain climb without
// a repeat.
TEST(ApartCandles, TheSpeedRunFilterRefusesTellTaleAnswers) {
  struct Case {
    std::vector<int> answer;
    bool accepted;
  } cases[] = {
      {{0, 1, 2, 3, 0}, true},   {{1, 1, 1, 0, 2}, false}, {{0, 1, 2, 3, 3}, false}, {{0, 1, 1, 2, 2, 2}, false},
      {{0, 1, 1, 2, 2, 3}, true}, {{2, 2, 0, 1, 0}, true},  {{0, 1, 2, 3}, false},     {{3, 3, 3, 3, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.answer));
    EXPECT_EQ(apart::CandleAnswerAccepted(c.answer), c.accepted);
  }
}

TEST(ApartDish, TakingAFoodClosesTheGapInOrder) {
  // The hole moves to the end, the foods keep their order and the list keeps its length.
  EXPECT_EQ(apart::CompactPlate({2, -1, 0, 1}), (std::vector<int>{2, 0, 1, -1}));
  EXPECT_EQ(apart::CompactPlate({-1, -1, 3}), (std::vector<int>{3, -1, -1}));
  EXPECT_EQ(apart::CompactPlate({-1, -1}), (std::vector<int>{-1, -1}));
  // The result is an index, so -1 can only mean that the plate is full.
  EXPECT_EQ(apart::FirstEmptyPlate({0, 1, -1, -1}), 2);
  EXPECT_EQ(apart::FirstEmptyPlate({0, 1}), -1);
}

// The alpha is scaled by (zero - h) / (zero - full), held between 0 and 1: height 8 between 4 and
// 16 gives 8 / 12 of 0.6, which is 0.4. When both heights are 4 there is nothing to divide by, and
// the shadow switches from full at 3 to none at 5.
TEST(ApartShadow, FadesStraightBetweenTheTwoHeights) {
  struct Case {
    float h, zero, full, alpha, expect;
  } cases[] = {
      {0, 24, 0, 1, 1},       {24, 24, 0, 1, 0},      {30, 24, 0, 1, 0},     {12, 24, 0, 1, 0.5f},
      {-5, 24, 0, 0.8f, 0.8f}, {6, 24, 0, 0.8f, 0.6f}, {8, 16, 4, 0.6f, 0.4f}, {4, 16, 4, 0.6f, 0.6f},
      {16, 16, 4, 0.6f, 0},   {5, 4, 4, 1, 0},        {3, 4, 4, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(apart::ShadowAlpha(c.h, c.zero, c.full, c.alpha), c.expect, 1e-5) << c.h << " in " << c.full << ".." << c.zero;
}

}  // namespace
