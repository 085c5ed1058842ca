/*
 * Follows path requests from Seeker through NavSystem and back. StartPath queues a request;
 * NavSystem::Tick runs the search and delivers the result, first to the request's own callback and
 * then to the seeker's pathCallback list. A seeker has at most one request pending, so a new one
 * or a cancel ends the old one with an error and without a callback. The later tests cover the
 * lifetimes around this: seekers destroyed in the middle of delivery, a nav system that goes
 * first, pooled paths kept by claims, and scans that Tick runs before the searches.
 */
#include "engine/nav/seeker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_system.h"
#include "tests/engine/nav/nav_test_util.h"

namespace rt {
namespace {

using navtest::Centre;

// Gives the tests an open 5 x 3 grid. The nav system is a fixture member, so it outlives the
// seekers that are local to a test body; SeekerLifetime covers the opposite order.
class SeekerTest : public ::testing::Test {
 protected:
  SeekerTest() {
    navtest::Build(nav, {
        ".....",
        ".....",
        ".....",
    });
  }
  NavSystem nav;
  std::vector<std::string> calls;
};

TEST_F(SeekerTest, ResultArrivesOnALaterTick) {
  Seeker seeker(nav);
  PathPtr got;
  PathPtr asked = seeker.StartPath(Centre(0, 0), Centre(4, 2), [&](const PathPtr& p) { got = p; });
  EXPECT_FALSE(seeker.IsDone());
  EXPECT_EQ(asked->State(), PathState::Processing);
  EXPECT_EQ(seeker.GetCurrentPath(), asked);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(nav.PendingRequests(), 1);

  nav.Tick();
  EXPECT_TRUE(seeker.IsDone());
  // The delivered path is the very object StartPath returned, so a caller may keep that pointer
  // and poll its state instead of passing a callback.
  ASSERT_EQ(got, asked);
  EXPECT_EQ(got->State(), PathState::Returned);
  EXPECT_FALSE(got->Error());
  EXPECT_EQ(got->Points().back(), Centre(4, 2));
  EXPECT_EQ(seeker.GetCurrentPath(), asked);  // still the latest, after delivery
  EXPECT_EQ(nav.PendingRequests(), 0);
}

TEST_F(SeekerTest, CallbackFirstThenTheCallbackListInOrder) {
  Seeker seeker(nav);
  seeker.pathCallback.Add([&](const PathPtr&) { calls.push_back("list 1"); });
  seeker.pathCallback.Add([&](const PathPtr&) { calls.push_back("list 2"); });
  seeker.StartPath(Centre(0, 0), Centre(1, 0), [&](const PathPtr&) { calls.push_back("request"); });
  nav.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"request", "list 1", "list 2"}));
  nav.Tick();  // delivered once only
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SeekerTest, ANewRequestReplacesThePendingOne) {
  Seeker seeker(nav);
  std::vector<PathPtr> listed;
  seeker.pathCallback.Add([&](const PathPtr& p) { listed.push_back(p); });
  PathPtr first = seeker.StartPath(Centre(0, 0), Centre(4, 0), [&](const PathPtr&) { calls.push_back("first"); });
  PathPtr second = seeker.StartPath(Centre(0, 0), Centre(0, 2), [&](const PathPtr&) { calls.push_back("second"); });
  // The replaced path is finished at once, inside the second StartPath, and not at the next tick.
  // Whoever still holds it sees an error rather than a request that stays in Processing.
  EXPECT_EQ(first->State(), PathState::Returned);
  EXPECT_TRUE(first->Error());
  EXPECT_EQ(nav.PendingRequests(), 1);
  nav.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], second);
  nav.Tick();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SeekerTest, CancelDropsThePendingRequest) {
  Seeker seeker(nav);
  seeker.pathCallback.Add([&](const PathPtr&) { calls.push_back("list"); });
  PathPtr p = seeker.StartPath(Centre(0, 0), Centre(4, 0), [&](const PathPtr&) { calls.push_back("request"); });
  seeker.CancelCurrentPathRequest();
  EXPECT_TRUE(seeker.IsDone());
  EXPECT_EQ(seeker.GetCurrentPath(), nullptr);
  EXPECT_TRUE(p->Error());
  nav.Tick();
  nav.Tick();
  EXPECT_TRUE(calls.empty());
  seeker.CancelCurrentPathRequest();  // nothing pending: harmless
}

TEST_F(SeekerTest, RequestsMadeDuringDeliveryWaitForTheNextTick) {
  Seeker seeker(nav);
  int delivered = 0;
  seeker.pathCallback.Add([&](const PathPtr&) {
    ++delivered;
    // Deliveries 1 and 2 each ask again and the third does not, so three ticks drain the chain. If
    // Tick also served requests added while it delivers, the first tick would already count to 3.
    if (delivered < 3) seeker.StartPath(Centre(0, 0), Centre(delivered, 0));
  });
  seeker.StartPath(Centre(0, 0), Centre(4, 0));
  nav.Tick();
  EXPECT_EQ(delivered, 1);
  EXPECT_FALSE(seeker.IsDone());
  nav.Tick();
  EXPECT_EQ(delivered, 2);
  nav.Tick();
  EXPECT_EQ(delivered, 3);
  EXPECT_TRUE(seeker.IsDone());
}

TEST_F(SeekerTest, SeekersAreServedInRequestOrder) {
  Seeker a(nav), b(nav);
  // b asks first although a was constructed first, so the expected order can come from the
  // requests alone.
  b.StartPath(Centre(0, 0), Centre(1, 0), [&](const PathPtr&) { calls.push_back("b"); });
  a.StartPath(Centre(0, 0), Centre(1, 0), [&](const PathPtr&) { calls.push_back("a"); });
  nav.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(SeekerTest, StartPointHookRunsWhenTheRequestIsProcessed) {
  Seeker seeker(nav);
  Vec3 standing{2, 3};
  int hookCalls = 0;
  // The hook reads standing by reference when it is called. The search therefore starts at {20,
  // 2}, in cell 20 / 18 = 1, and both the start passed to StartPath and the earlier {2, 3} are
  // ignored.
  seeker.adjustStartPoint = [&] { ++hookCalls; return standing; };
  PathPtr p = seeker.StartPath(Centre(0, 0), Centre(4, 0));
  standing = {20, 2};  // the agent moves before the search runs
  EXPECT_EQ(hookCalls, 0);
  nav.Tick();
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(p->StartPoint(), (Vec3{20, 2}));
  EXPECT_EQ(p->Points().front(), (Vec3{20, 2}));
  EXPECT_EQ(nav.Graph().Cell(p->Nodes().front()), (Vec2i{1, 0}));
}

TEST_F(SeekerTest, ReadyMadePathWithoutACallback) {
  Seeker seeker(nav);
  std::vector<PathPtr> listed;
  seeker.pathCallback.Add([&](const PathPtr& p) { listed.push_back(p); });
  PathPtr p = nav.NewPath(Centre(0, 0), Centre(3, 2));
  EXPECT_EQ(p->State(), PathState::Created);
  ASSERT_TRUE(seeker.StartPath(p));
  EXPECT_EQ(seeker.GetCurrentPath(), p);
  nav.Tick();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], p);

  LogCapture log;
  // A path can be started from the Created state only. Both refusals leave the seeker without a
  // pending request, so IsDone stays true.
  EXPECT_FALSE(seeker.StartPath(p));  // already returned
  EXPECT_FALSE(seeker.StartPath(PathPtr{}));
  EXPECT_TRUE(log.Contains("has not been started"));
  EXPECT_TRUE(seeker.IsDone());
}

TEST_F(SeekerTest, FailedSearchIsStillDeliveredWithItsErrorFlag) {
  // Configuring again discards the walkable nodes from the fixture's scan, so the search has
  // nowhere to start and must fail.
  nav.Graph().Configure({{0, 0}, 2, 2, 18});  // configured, never scanned: nothing walkable
  Seeker seeker(nav);
  PathPtr got;
  seeker.StartPath(Centre(0, 0), Centre(1, 1), [&](const PathPtr& p) { got = p; });
  nav.Tick();
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(got->Error());
  EXPECT_EQ(got->State(), PathState::Returned);
}

TEST_F(SeekerTest, DestroyedSeekersAreSafe) {
  {
    auto seeker = std::make_unique<Seeker>(nav);
    seeker->StartPath(Centre(0, 0), Centre(4, 0), [&](const PathPtr&) { calls.push_back("gone"); });
  }
  nav.Tick();
  EXPECT_TRUE(calls.empty());

  // Destroyed by its own callback: the callback list it owned is not touched.
  auto seeker = std::make_unique<Seeker>(nav);
  seeker->pathCallback.Add([&](const PathPtr&) { calls.push_back("list"); });
  seeker->StartPath(Centre(0, 0), Centre(4, 0), [&](const PathPtr&) {
    calls.push_back("request");
    // This destroys the seeker while its own delivery is still running. After the request callback
    // returns, the delivery must notice that the seeker is gone before it turns to the list.
    seeker.reset();
  });
  nav.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"request"}));

  // A handler of the list destroying its seeker stops the rest.
  seeker = std::make_unique<Seeker>(nav);
  seeker->pathCallback.Add([&](const PathPtr&) { calls.push_back("h1"); seeker.reset(); });
  seeker->pathCallback.Add([&](const PathPtr&) { calls.push_back("h2"); });
  seeker->StartPath(Centre(0, 0), Centre(4, 0));
  nav.Tick();
  // "request" is left over from the part above; this part adds just "h1".
  EXPECT_EQ(calls, (std::vector<std::string>{"request", "h1"}));
}

TEST_F(SeekerTest, HandlersMayUnsubscribeWhileInvoked) {
  Seeker seeker(nav);
  PathCallbacks::Id second = 0;
  seeker.pathCallback.Add([&](const PathPtr&) {
    calls.push_back("first");
    // The id is captured by reference because the second handler is added after this one. Removing
    // it during the round must skip it in that same round and still reach the handler behind it.
    seeker.pathCallback.Remove(second);
  });
  second = seeker.pathCallback.Add([&](const PathPtr&) { calls.push_back("second"); });
  int owner = 0;
  seeker.pathCallback.Add([&](const PathPtr&) { calls.push_back("owned"); }, &owner);
  seeker.StartPath(Centre(0, 0), Centre(1, 0));
  nav.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "owned"}));
  seeker.pathCallback.RemoveOwner(&owner);
  // The second handler was removed by id and the third by owner, which leaves the first.
  EXPECT_EQ(seeker.pathCallback.Count(), 1);
}

TEST(SeekerLifetime, NavSystemGoneFirst) {
  auto nav = std::make_unique<NavSystem>();
  navtest::Build(*nav, {"...."});
  Seeker seeker(*nav);
  seeker.StartPath(Centre(0, 0), Centre(3, 0));
  // The nav system goes while a request is pending. It has to end that request and clear the
  // seeker's link to it, or IsDone would stay false and later calls would use a dead object.
  nav.reset();
  EXPECT_TRUE(seeker.IsDone());
  EXPECT_EQ(seeker.Nav(), nullptr);
  LogCapture log;
  PathPtr p = seeker.StartPath(Centre(0, 0), Centre(3, 0));
  EXPECT_TRUE(p->Error());
  EXPECT_EQ(p->State(), PathState::Returned);
  EXPECT_TRUE(log.Contains("nav system is gone"));
}

TEST(PathPool, PathsAreReusedOnlyWhenNobodyHoldsThem) {
  NavSystem nav;
  navtest::Build(nav, {"...."});
  PathPtr p = nav.SearchNow(Centre(0, 0), Centre(3, 0));
  Path* raw = p.get();
  int owner = 0;
  // A claim is counted apart from the PathPtr references and is tied to the address of its owner.
  // It keeps the path out of reuse after the last pointer has gone.
  p->Claim(&owner);
  EXPECT_TRUE(p->IsClaimedBy(&owner));
  p.reset();
  // Claimed: never handed out again, even with no pointer left.
  PathPtr other = nav.NewPath({}, {});
  EXPECT_NE(other.get(), raw);
  other.reset();

  PathPtr held = nav.SearchNow(Centre(0, 0), Centre(1, 0));  // reuses `other`
  EXPECT_NE(nav.NewPath({}, {}).get(), held.get());          // held: not reused

  // The raw pointer is still usable because the pool keeps the object itself; releasing the last
  // claim makes it available to NewPath again.
  raw->Release(&owner);
  EXPECT_EQ(raw->ClaimCount(), 0);
  PathPtr again = nav.NewPath({1, 2}, {3, 4});
  EXPECT_EQ(again.get(), raw);  // back from the pool, reset
  EXPECT_EQ(again->State(), PathState::Created);
  EXPECT_FALSE(again->Error());
  EXPECT_TRUE(again->Points().empty());
  EXPECT_EQ(again->StartPoint(), (Vec3{1, 2}));
}

TEST(PathPool, ClaimMisuseIsLoggedAndIgnored) {
  NavSystem nav;
  navtest::Build(nav, {".."});
  PathPtr p = nav.SearchNow(Centre(0, 0), Centre(1, 0));
  int a = 0, b = 0;
  LogCapture log;
  p->Claim(&a);
  // The repeated claim is not counted, so the single Release(&a) further down is enough to end it.
  p->Claim(&a);
  EXPECT_TRUE(log.Contains("claimed twice"));
  EXPECT_EQ(p->ClaimCount(), 1);
  p->Release(&b);
  EXPECT_TRUE(log.Contains("has not claimed"));
  EXPECT_EQ(p->ClaimCount(), 1);
  p->Claim(&b);
  p->Release(&a);
  EXPECT_FALSE(p->IsClaimedBy(&a));
  EXPECT_TRUE(p->IsClaimedBy(&b));
}

TEST(NavScan, RescanIsAsynchronousAndSeesObstaclesAsTheyAreWhenItRuns) {
  NavSystem nav;
  nav.Graph().Configure({{0, 0}, 3, 1, 18});
  std::vector<Rect> obstacles;
  // The query reads the list by reference, so a scan sees the obstacles present when it runs, not
  // those at StartScan.
  nav.SetObstacleQuery([&](const Rect& r) {
    for (const Rect& o : obstacles)
      if (o.Overlaps(r)) return true;
    return false;
  });
  EXPECT_FALSE(nav.IsScanning());
  nav.StartScan();
  EXPECT_TRUE(nav.IsScanning());
  EXPECT_FALSE(nav.Graph().IsScanned());
  obstacles.push_back({18, 0, 18, 18});  // placed after the scan was asked for

  // A request made in the same frame is searched against the new graph.
  Seeker seeker(nav);
  PathPtr p = seeker.StartPath(Centre(0, 0), Centre(2, 0));
  // Tick has to scan before it searches: on the unscanned graph no node is walkable and the
  // request would fail. After the scan the obstacle fills the middle cell of the 3 x 1 strip, so
  // the path is partial.
  nav.Tick();
  EXPECT_FALSE(nav.IsScanning());
  EXPECT_TRUE(nav.Graph().IsScanned());
  EXPECT_FALSE(nav.Graph().IsWalkable(1, 0));
  EXPECT_TRUE(p->IsPartial());

  // Synchronous scan: at once.
  obstacles.clear();
  nav.Scan();
  EXPECT_FALSE(nav.IsScanning());
  EXPECT_TRUE(nav.Graph().IsWalkable(1, 0));
}

}  // namespace
}  // namespace rt
