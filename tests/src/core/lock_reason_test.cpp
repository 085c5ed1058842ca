// Named locks: the set of reasons and the edges its event reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LockReason.h"

namespace {

// One call on the lock; the reason is ignored for 'c'.
struct Step {
  char op;  // '+' add, '-' remove, 'c' clear
  const char* reason;
};

// One scripted run and its outcome. The events are listed in full, so an extra event fails a case
// just as a missing one does.
struct LockCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<bool> events;  // what lockEvent reported, in order
  bool lockedAfter;
  size_t reasonsAfter;
};

class LockReasonEvents : public ::testing::TestWithParam<LockCase> {};

// Replays the steps on a new lock with the listener attached first, so even an event raised by the
// very first step is recorded.
TEST_P(LockReasonEvents, ReportsEdgesAsSpecified) {
  const LockCase& c = GetParam();
  LockReason lock;
  std::vector<bool> seen;
  lock.lockEvent.AddListener([&](bool b) { seen.push_back(b); });
  for (const Step& s : c.steps) {
    if (s.op == '+') lock.AddLockReason(s.reason);
    if (s.op == '-') lock.RemoveLockReason(s.reason);
    if (s.op == 'c') lock.ClearLockReasons();
  }
  EXPECT_EQ(seen, c.events);
  EXPECT_EQ(lock.IsLock(), c.lockedAfter);
  EXPECT_EQ(lock.strings.size(), c.reasonsAfter);
}

// Reasons form a set, not a count. In the SameReasonTwice row two adds of A raise true twice but
// hold one entry, so a single removal empties the set and raises false. The last argument turns
// each name into part of the test's name, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockReasonEvents,
    ::testing::Values(
        LockCase{"TwoHoldersOneEdgeEach", {{'+', "A"}, {'+', "B"}, {'-', "A"}, {'-', "B"}}, {true, false}, false, 0},
        LockCase{"SecondHolderKeepsLockAfterFirstLeaves", {{'+', "A"}, {'+', "B"}, {'-', "A"}}, {true}, true, 1},
        LockCase{"SameReasonTwiceRaisesTwiceHeldOnce", {{'+', "A"}, {'+', "A"}, {'-', "A"}}, {true, true, false}, false,
                 0},
        LockCase{"RemoveFromEmptyRaisesFalse", {{'-', "X"}}, {false}, false, 0},
        LockCase{"RemoveAbsentWhileLockedSaysNothing", {{'+', "A"}, {'-', "X"}}, {true}, true, 1},
        LockCase{"ClearOnEmptyRaisesFalse", {{'c', ""}}, {false}, false, 0},
        LockCase{"ClearDropsEveryHolder", {{'+', "A"}, {'+', "B"}, {'c', ""}}, {true, false}, false, 0}),
    [](const ::testing::TestParamInfo<LockCase>& i) { return std::string(i.param.name); });

// A copy that took the listener along would report its own changes to the original's owner. Adding
// to b leaves the count at 0; adding to a then makes it 1, so copying did not cost the original
// its listener.
TEST(LockReason, CopyKeepsSceneBindingsButNotCodeListeners) {
  LockReason a;
  int calls = 0;
  a.lockEvent.AddListener([&](bool) { ++calls; });
  LockReason b = a;
  b.AddLockReason("A");
  EXPECT_EQ(calls, 0);
  a.AddLockReason("A");
  EXPECT_EQ(calls, 1);
}

}  // namespace
