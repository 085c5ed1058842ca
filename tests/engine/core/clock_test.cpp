// The device clock's local time of day: the injected time plus the UTC offset,
// with the player's shifts on top.
#include <gtest/gtest.h>

#include "engine/core/files.h"

namespace {

TEST(ClockLocalTime, TimeOfDayFromUtcAndOffset) {
  struct Case {
    const char* utc;
    int offsetSeconds;
    int hour, minute, second;
  } cases[] = {
      {"2026-01-01T00:00:00Z", 0, 0, 0, 0},
      {"2026-01-01T04:45:30Z", 9 * 3600, 13, 45, 30},        // east of UTC
      {"2026-01-01T02:10:00Z", -5 * 3600, 21, 10, 0},        // west: the day before
      {"2026-06-30T23:59:59Z", 3600 + 1800, 1, 29, 59},      // half-hour zones, past midnight
      {"1969-12-31T23:00:00Z", 0, 23, 0, 0},                 // before the epoch
  };
  for (const auto& c : cases) {
    auto t = rt::Clock::FromIso(c.utc);
    ASSERT_TRUE(t) << c.utc;
    rt::Clock::TimeOfDay d = rt::Clock::TimeOfDayAt(*t, c.offsetSeconds);
    EXPECT_EQ(d.hour, c.hour) << c.utc << " " << c.offsetSeconds;
    EXPECT_EQ(d.minute, c.minute) << c.utc;
    EXPECT_EQ(d.second, c.second) << c.utc;
  }
}

TEST(ClockLocalTime, FollowsTheInjectedClockItsShiftAndTheSetOffset) {
  rt::Clock::ResetShift();
  rt::Clock::Set([] { return *rt::Clock::FromIso("2026-01-01T00:00:00Z"); });
  rt::Clock::SetUtcOffset(0);
  EXPECT_EQ(rt::Clock::LocalTimeOfDay().hour, 0);
  rt::Clock::Shift(3600 + 120);  // the player moves the phone's time on
  EXPECT_EQ(rt::Clock::LocalTimeOfDay().hour, 1);
  EXPECT_EQ(rt::Clock::LocalTimeOfDay().minute, 2);
  rt::Clock::Shift(-7200 - 120);  // and back behind midnight
  EXPECT_EQ(rt::Clock::LocalTimeOfDay().hour, 23);
  rt::Clock::SetUtcOffset(2 * 3600);
  EXPECT_EQ(rt::Clock::UtcOffsetSeconds(rt::Clock::Now()), 2 * 3600);
  EXPECT_EQ(rt::Clock::LocalTimeOfDay().hour, 1);
  // Without a set offset the platform's time zone answers, within a day either way.
  rt::Clock::SetUtcOffset(std::nullopt);
  int platform = rt::Clock::UtcOffsetSeconds(rt::Clock::Now());
  EXPECT_LE(std::abs(platform), 14 * 3600);
  rt::Clock::ResetShift();
  rt::Clock::Set(nullptr);
}

}  // namespace
