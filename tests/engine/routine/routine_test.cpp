/*
 * Checks the coroutine scheduler and the timed callback queue by stepping time by hand. Loop owns
 * a scheduler, makes it the current one and advances its clock one frame at a time; the small
 * routines record their progress through pointers to locals of the test. Starting a routine runs
 * it at once up to its first wait, and each later tick resumes those whose wait is over. The
 * remaining tests cover stopping by handle or owner, changes made in the middle of a tick,
 * exceptions and handles that outlive their routine.
 */
#include "engine/routine/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

// Drives a scheduler like the loop does: 1/60 s frames.
struct Loop {
  RoutineScheduler s;
  Loop() { CurrentRoutineScheduler() = &s; }
  // Routines are stopped while this scheduler is still the current one; only then is the global
  // one put back, so no pointer to the dying member remains.
  ~Loop() { s.StopEverything(); CurrentRoutineScheduler() = &RoutineScheduler::Global(); }
  void Frame() {
    // The clock moves before the tick, so waits are judged against the new frame's time.
    auto& c = s.GetClock();
    c.frame += 1;
    c.time += 1.0 / 60.0;
    c.realTime += 1.0 / 60.0;
    s.Tick();
  }
  // Returns the number of frames run, counting from 1, or -1 if the condition never held within
  // max frames.
  int FramesUntil(const std::function<bool()>& done, int max = 1000) {
    for (int i = 1; i <= max; ++i) {
      Frame();
      if (done()) return i;
    }
    return -1;
  }
};

Routine WaitSeconds(float s, bool* done) {
  co_await Seconds(s);
  *done = true;
}

TEST(Routine, SecondsEndOnExactFrames) {
  struct Case { float seconds; int frames; };
  // As a float, 0.2 is slightly above 0.2, while twelve double steps of 1/60 sum to about 0.2. A
  // bare comparison in double would therefore wait for a 13th frame, and these counts rule that
  // out. A wait of zero still costs one frame.
  for (Case c : {Case{0.2f, 12}, Case{0.1f, 6}, Case{0.3f, 18}, Case{1.0f, 60}, Case{0.0f, 1}}) {
    Loop l;
    bool done = false;
    l.s.Start(nullptr, WaitSeconds(c.seconds, &done));
    EXPECT_FALSE(done);
    EXPECT_EQ(l.FramesUntil([&] { return done; }), c.frames) << c.seconds;
  }
}

Routine Steps(std::vector<std::string>* log) {
  log->push_back("start");
  co_await Frames(1);
  log->push_back("f1");
  co_await Frames(2);
  log->push_back("f3");
}

TEST(Routine, RunsToFirstWaitAtOnceThenFrames) {
  Loop l;
  std::vector<std::string> log;
  l.s.Start(nullptr, Steps(&log));
  ASSERT_EQ(log, std::vector<std::string>{"start"});
  l.Frame();
  EXPECT_EQ(log.size(), 2u);
  // The second wait began in frame 1 and lasts two frames, so frame 2 adds nothing and frame 3
  // writes the last entry.
  l.Frame();
  EXPECT_EQ(log.size(), 2u);
  l.Frame();
  EXPECT_EQ(log.size(), 3u);
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child-start");
  co_await Frames(1);
  log->push_back("child-end");
}
Routine Instant(std::vector<std::string>* log) {
  log->push_back("instant");
  co_return;
}
Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent-start");
  co_await Child(log);
  log->push_back("parent-mid");
  co_await Instant(log);
  log->push_back("parent-end");
}

TEST(Routine, NestedRoutineRunsInline) {
  Loop l;
  std::vector<std::string> log;
  auto h = l.s.Start(nullptr, Parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
  EXPECT_TRUE(h.IsRunning());
  l.Frame();
  // One frame carries the parent from the child's end to its own: returning from a nested routine
  // costs no frame, nor does awaiting one that never waits.
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-mid", "instant",
                                           "parent-end"}));
  EXPECT_FALSE(h.IsRunning());
}

Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await Frames(1);
  }
}

TEST(Routine, StopByHandleAndOwner) {
  Loop l;
  int a = 0, b = 0, c = 0;
  // Only the addresses serve as owner keys; the values are never set.
  int ownerA, ownerB;
  auto ha = l.s.Start(&ownerA, Forever(&a));
  l.s.Start(&ownerA, Forever(&b));
  auto hc = l.s.Start(&ownerB, Forever(&c));
  l.Frame();
  l.s.StopAll(&ownerA);
  EXPECT_FALSE(ha.IsRunning());
  l.Frame();
  // One tick comes from Start and one from the first frame, then the stop holds the count at 2.
  // The routine of ownerB goes on to 3.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  hc.Stop();
  l.Frame();
  EXPECT_EQ(c, 3);
  EXPECT_EQ(l.s.RunningCount(), 0);
}

struct SelfStopper {
  RoutineScheduler* s;
  RoutineHandle self;
  int afterStop = 0;
};
Routine StopsItself(SelfStopper* st) {
  co_await Frames(1);
  st->s->StopAll(st);  // also stops this very routine
  ++st->afterStop;     // runs until the next wait, then the routine ends
  co_await Frames(1);
  ++st->afterStop;
}

TEST(Routine, StoppingItselfEndsAtNextWait) {
  Loop l;
  SelfStopper st{&l.s, {}, 0};
  // Start returns only after the routine has reached its first wait, so self is still empty during
  // that first stretch.
  st.self = l.s.Start(&st, StopsItself(&st));
  l.Frame();
  EXPECT_FALSE(st.self.IsRunning());
  l.Frame();
  l.Frame();
  EXPECT_EQ(st.afterStop, 1);
}

struct FakeTween {
  // Shared so that the copy inside the routine sees the test clear the flag; a plain bool would
  // leave the routine waiting forever.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool IsAlive() const { return *alive; }
};
Routine AwaitTween(FakeTween t, bool* done) {
  co_await t;
  *done = true;
}

TEST(Routine, AwaitsAnythingWithIsAliveUntilItEnds) {
  Loop l;
  FakeTween t;
  bool done = false;
  l.s.Start(nullptr, AwaitTween(t, &done));
  l.Frame();
  l.Frame();
  EXPECT_FALSE(done);
  *t.alive = false;  // completed or killed: both end the wait
  l.Frame();
  EXPECT_TRUE(done);
}

Routine StartsAnother(RoutineScheduler* s, int* ticks) {
  co_await Frames(1);
  s->Start(nullptr, Forever(ticks));  // started mid-tick: runs once now, not twice
}

TEST(Routine, StartedDuringTickIsNotResumedTwice) {
  Loop l;
  int ticks = 0;
  l.s.Start(nullptr, StartsAnother(&l.s, &ticks));
  l.Frame();
  // The new routine counted once inside Start; a second resume in the same tick would make this 2.
  EXPECT_EQ(ticks, 1);
  l.Frame();
  EXPECT_EQ(ticks, 2);
}

Routine Throws() {
  co_await Frames(1);
  throw std::runtime_error("boom");
}

TEST(Routine, ExceptionEndsRoutineWithLogLine) {
  Loop l;
  auto h = l.s.Start(nullptr, Throws());
  // Capture starts before the frame because the throw comes after the first wait, so it happens
  // inside Tick and not in Start.
  testing::internal::CaptureStderr();
  l.Frame();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_NE(err.find("boom"), std::string::npos);
}

TEST(DelayedCalls, RunInTimeOrderAndCancel) {
  DelayedCalls d;
  std::vector<int> order;
  d.SetNow(0);
  d.After(0.5f, [&] { order.push_back(2); });
  auto id = d.After(0.2f, [&] { order.push_back(99); });
  d.After(0.1f, [&] { order.push_back(1); });
  d.Cancel(id);
  d.Tick(0.09);
  EXPECT_TRUE(order.empty());
  d.Tick(1.0);
  // Both calls are due by now and run by due time, 0.1 before 0.5, although they were added the
  // other way round.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(DelayedCalls, CancelledByAnEarlierCallOfTheSameTickDoesNotRun) {
  DelayedCalls d;
  std::vector<int> order;
  int owner = 0;
  d.SetNow(0);
  DelayedCalls::Id later = 0;
  // later is captured by reference because its id is assigned only after this callback has been
  // created.
  d.After(0.1f, [&] {
    order.push_back(1);
    d.Cancel(later);
    d.CancelAll(&owner);
  });
  later = d.After(0.2f, [&] { order.push_back(2); });
  d.After(0.3f, [&] { order.push_back(3); }, &owner);
  d.After(0.4f, [&] { order.push_back(4); });
  d.Tick(1.0);
  // All four calls are due in this one tick. The first removes the second by id and the third by
  // owner; the fourth has no owner and still runs.
  EXPECT_EQ(order, (std::vector<int>{1, 4}));
  EXPECT_EQ(d.PendingCount(), 0);
}

Routine Forever() {
  for (;;) co_await Frames(1);
}

// After a crowd of routines ends the scheduler drops their slots; a routine
// started later in a reused slot is never mistaken for an old handle, and
// stopping an old owner leaves it alone.
TEST(Routine, OldHandlesStayDeadAfterTheListShrinks) {
  Loop l;
  int crowd = 0, other = 0;
  std::vector<RoutineHandle> old;
  for (int i = 0; i < 500; ++i) old.push_back(l.s.Start(&crowd, Forever()));
  // The routines must be stopped and a frame run before the new start, so that the list has had
  // its chance to shrink.
  l.Frame();
  EXPECT_EQ(l.s.RunningCount(), 500);
  l.s.StopAll(&crowd);
  l.Frame();
  EXPECT_EQ(l.s.RunningCount(), 0);
  RoutineHandle fresh = l.s.Start(&other, Forever());
  for (const RoutineHandle& h : old) EXPECT_FALSE(h.IsRunning());
  // Stopping through a stale handle must do nothing, even where its slot now belongs to the new
  // routine.
  for (RoutineHandle& h : old) h.Stop();
  l.s.StopAll(&crowd);
  l.Frame();
  EXPECT_TRUE(fresh.IsRunning());
  // Stopping the real owner shows that the new routine survived because the keys differ, not
  // because it cannot be stopped.
  l.s.StopAll(&other);
  EXPECT_FALSE(fresh.IsRunning());
}

}  // namespace
}  // namespace rt
