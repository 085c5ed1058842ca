#include "engine/core/random.h"

#include <climits>

#include <gtest/gtest.h>

namespace rt {
namespace {

// Inclusive draws reach both ends, keep the draws of the exclusive form, and
// do not overflow at the ends of the int range.
TEST(RandomTest, InclusiveRangeKeepsItsEndsAndTheExclusiveDraws) {
  Random a(7), b(7);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(a.RangeInclusive(-3, 4), b.Range(-3, 5));

  struct Case { int lo, hi; };
  for (Case c : {Case{INT_MAX - 1, INT_MAX}, Case{INT_MIN, INT_MIN + 1}, Case{INT_MIN, INT_MAX}, Case{5, 5}}) {
    Random r(11);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 200; ++i) {
      int v = r.RangeInclusive(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      sawLo |= v == c.lo;
      sawHi |= v == c.hi;
    }
    if (static_cast<long long>(c.hi) - c.lo <= 1) {
      EXPECT_TRUE(sawLo) << c.lo << ".." << c.hi;
      EXPECT_TRUE(sawHi) << c.lo << ".." << c.hi;
    }
  }
}

}  // namespace
}  // namespace rt
