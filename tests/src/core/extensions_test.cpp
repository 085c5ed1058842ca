// Shared helpers: tiles, random draws, touch clamping, timer text, the Korean
// final-consonant test and box overlaps.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/BoxInformation.h"
#include "core/MyExtensions.h"
#include "engine/input/input.h"
#include "engine/input/letterbox.h"
#include "engine/core/random.h"

namespace {

struct TileCase {
  rt::Vec2 p;
  rt::Vec2i tile;
};

class TilePosition : public ::testing::TestWithParam<TileCase> {};

TEST_P(TilePosition, TilesAreCentredOnMultiplesOf18) {
  EXPECT_EQ(MyExtensions::GetTilePosition(GetParam().p), GetParam().tile);
}

// Points half-way between two centres go to the tile farther from zero: 9 / 18 = 0.5 gives 1 and
// -27 / 18 = -1.5 gives -2. Rounding halves to even would put 9 in tile 0, and floor(v + 0.5)
// would put -9 there, so these rows pin the rule on both sides of zero.
INSTANTIATE_TEST_SUITE_P(Cases, TilePosition,
                         ::testing::Values(TileCase{{9, -9}, {1, -1}}, TileCase{{8.9f, -8.9f}, {0, 0}},
                                           TileCase{{27, 0}, {2, 0}}, TileCase{{0, 0}, {0, 0}},
                                           TileCase{{-26.9f, 45}, {-1, 3}}, TileCase{{-27, 44.9f}, {-2, 2}}));

// 10 / 18 rounds to tile 1 and -30 / 18 to tile -2; times 18 that is (18, -36).
TEST(MyExtensions, TilizedPointIsItsTileCentre) {
  EXPECT_EQ(MyExtensions::GetTilizedWorldPosition({10, -30}), rt::Vec2(18, -36));
}

// A plain atan2 gives -90 for straight down, so negative angles have to be moved up by a full turn
// to reach 270.
TEST(MyExtensions, DegreesAreInZeroTo360) {
  EXPECT_FLOAT_EQ(MyExtensions::Vector2ToDegree({1, 0}), 0);
  EXPECT_FLOAT_EQ(MyExtensions::Vector2ToDegree({0, 1}), 90);
  EXPECT_FLOAT_EQ(MyExtensions::Vector2ToDegree({0, -1}), 270);
  EXPECT_FLOAT_EQ(MyExtensions::Vector2ToDegree({-1, 0}), 180);
}

TEST(MyExtensions, RandomIndexesAreDistinctDraws) {
  rt::Random::Global().Seed(7);
  auto all = MyExtensions::GetRandomIndexes(5, 5);
  // The draw order is random, so both checks sort first. After sorting, equal values would be
  // neighbours, which is what adjacent_find looks for.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(MyExtensions::GetRandomIndexes(5, 0).empty());
  auto some = MyExtensions::GetRandomIndexes(10, 4);
  ASSERT_EQ(some.size(), 4u);
  std::sort(some.begin(), some.end());
  EXPECT_EQ(std::adjacent_find(some.begin(), some.end()), some.end());
  // Asking for more than there are gives them all instead of failing.
  EXPECT_EQ(MyExtensions::GetRandomIndexes(3, 5).size(), 3u);
}

struct TimerCase {
  float seconds;
  const char* text;
};

class TimerText : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerText, MinutesAndSeconds) {
  EXPECT_EQ(MyExtensions::GetTimerStringSeconds(GetParam().seconds), GetParam().text);
}

// Seconds are rounded before they are split into minutes, so 59.7 reads 01:00 and not 00:60. An
// exact half goes down: 59.5 stays 00:59. Minutes have no upper limit and do not turn into hours,
// as 6000 shows.
INSTANTIATE_TEST_SUITE_P(Cases, TimerText,
                         ::testing::Values(TimerCase{59.7f, "01:00"}, TimerCase{125, "02:05"}, TimerCase{0, "00:00"},
                                           TimerCase{119.6f, "02:00"}, TimerCase{59.5f, "00:59"},
                                           TimerCase{61.2f, "01:01"}, TimerCase{6000, "100:00"}));

// The clamp's state is static and outlives a test, so the flag is cleared on both sides of each
// one.
class PointerClamp : public ::testing::Test {
 protected:
  void SetUp() override { MyExtensions::isPointerInit = false; }
  void TearDown() override { MyExtensions::isPointerInit = false; }
};

// At 1080 wide the 180 by 320 play area is scaled by 6 and stands 1920 tall, which leaves (2400 -
// 1920) / 2 = 240 above and below. Points outside land one pixel inside the edge: y 5 becomes 241,
// 2300 becomes 2159 and x -3 becomes 1.
TEST_F(PointerClamp, TallScreenGetsBarsTopAndBottom) {
  rt::Vec2 out = MyExtensions::FilterPointerInScreen({500, 5}, {1080, 2400}, false, false);
  EXPECT_FLOAT_EQ(MyExtensions::y0, 240);
  EXPECT_FLOAT_EQ(MyExtensions::yL, 2160);
  EXPECT_EQ(out, rt::Vec2(500, 241));
  EXPECT_EQ(MyExtensions::FilterPointerInScreen({-3, 2300}, {1080, 2400}, false, false), rt::Vec2(1, 2159));
}

TEST_F(PointerClamp, WideScreenGetsBarsLeftAndRight) {
  rt::Vec2 out = MyExtensions::FilterPointerInScreen({10, 500}, {1920, 1080}, false, false);
  // 1080 / 320 * 180 = 607.5 wide play area.
  EXPECT_FLOAT_EQ(MyExtensions::x0, (1920 - 607.5f) / 2);
  // The bar is 656.25 wide, so x 10 moves to 657.25, while y 500 is already inside and stays.
  EXPECT_EQ(out.x, MyExtensions::x0 + 1);
  EXPECT_EQ(out.y, 500);
}

// After a resize the clamp follows the new play area (it used to keep the
// first call's, so taps near the new edges were pulled back into the old one),
// and it is the same rectangle the engine maps touches and drawing with.
TEST_F(PointerClamp, RectangleFollowsAResizeAndFilterCanBeOff) {
  EXPECT_EQ(MyExtensions::FilterPointerInScreen({0, 0}, {1080, 2400}, false, false), rt::Vec2(1, 241));
  // There is no reset between the two calls, so the new screen size alone must move the rectangle.
  // Its right edge is 656.25 + 607.5 = 1263.75, which brings x 1900 back to 1262.75.
  rt::Vec2 edge = MyExtensions::FilterPointerInScreen({1900, 1075}, {1920, 1080}, false, false);
  rt::Rect play = rt::Letterbox::Fit(1920, 1080).play;
  EXPECT_FLOAT_EQ(edge.x, play.x + play.w - 1);
  EXPECT_FLOAT_EQ(edge.y, 1075);
  rt::Input::SetWindowSize(1920, 1080);
  EXPECT_EQ(rt::Input::PlayRectPixels(), play);
  EXPECT_EQ(MyExtensions::FilterPointerInScreen({0, 0}, {1080, 2400}, true, false), rt::Vec2(0, 0));
  // The window size is global to the engine, so the large one must not stay behind for later
  // tests.
  rt::Input::SetWindowSize(180, 320);
}

struct ChimCase {
  const char* word;
  bool has;
};

class FinalConsonant : public ::testing::TestWithParam<ChimCase> {};

TEST_P(FinalConsonant, OnlyHangulSyllablesCount) {
  EXPECT_EQ(MyExtensions::CheckWordHaveBotChim(GetParam().word), GetParam().has) << GetParam().word;
}

// Inside the block a syllable's final consonant is (code - 0xAC00) % 28, with 0 for none: 책 is
// U+CC45 and gives 1, 가 gives 0. In the first row 열 has a final consonant and 쇠 has not, so only
// the last syllable may decide.
INSTANTIATE_TEST_SUITE_P(Cases, FinalConsonant,
                         ::testing::Values(ChimCase{"\xEC\x97\xB4\xEC\x87\xA0", false}, // 열쇠: the last syllable has none
                                           ChimCase{"\xEC\xB1\x85", true},              // 책
                                           ChimCase{"\xEA\xB0\x80", false},             // 가
                                           ChimCase{"\xED\x9E\xA3", true},              // 힣, last syllable
                                           ChimCase{"key", false},
                                           // Past the syllable block: (code - 0xAC00) % 28 would say yes.
                                           ChimCase{"\xEF\xBC\xA1", false},  // U+FF21
                                           ChimCase{"\xE3\x84\xB1", false},  // U+3131, a lone jamo
                                           ChimCase{"", false}));

TEST(BoxInformation, OverlapBoxAndTouchingEdges) {
  BoxInformation a{{0, 0}, {4, 2}};
  BoxInformation b{{2.5f, 0.5f}, {2, 2}};
  BoxInformation o = BoxInformation::GetOverlapBox(a, b);  // x 1.5..2, y -0.5..1
  EXPECT_EQ(o.size, rt::Vec2(0.5f, 1.5f));
  EXPECT_EQ(o.center, rt::Vec2(1.75f, 0.25f));
  BoxInformation c{{0, 0}, {2, 2}};
  EXPECT_TRUE(BoxInformation::GetIsOverlap({0, 0}, c, {2, 0}, c));      // shared edge
  EXPECT_FALSE(BoxInformation::GetIsOverlap({0, 0}, c, {2.01f, 0}, c));
  // Boxes that are apart give a negative size, here from a right edge at 1 and a left edge at 4,
  // so callers must check the sign before using it.
  EXPECT_LT(BoxInformation::GetOverlapBox({0, 0}, c, {5, 0}, c).size.x, 0);
  // The argument counts in half sizes from the centre: (-1, -1) is the lower left corner and (1,
  // 1) the upper right.
  EXPECT_EQ(a.GetPointPosition({-1, -1}), rt::Vec2(-2, -1));
  EXPECT_EQ(a.GetPointPosition({1, 1}), rt::Vec2(2, 1));
}

}  // namespace
