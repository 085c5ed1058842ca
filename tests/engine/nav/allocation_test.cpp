// Steady-state searches and request rounds must not touch the heap: the
// search buffers and pooled path objects are reused.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/nav/nav_system.h"
#include "tests/engine/nav/nav_test_util.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
// Not inlined: where a delete is inlined into code that sees a plain `new`,
// g++ takes the free() for a mismatch (the counting new above uses malloc).
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace rt {
namespace {

using navtest::Centre;

const std::vector<std::string> kRoom = {
    "..........",
    "...###....",
    ".....#....",
    "..#..#..#.",
    "..#.....#.",
    "..######..",
    "..........",
};

TEST(NavAllocations, SearchesAllocateNothingOnceWarm) {
  NavSystem nav;
  navtest::Build(nav, kRoom);
  const Vec3 queries[][2] = {
      {Centre(0, 0), Centre(9, 6)}, {Centre(4, 4), Centre(0, 6)}, {Centre(9, 0), Centre(4, 6)},  // blocked target
      {Centre(1, 3), {500, -40}},
  };
  for (int warm = 0; warm < 2; ++warm)
    for (auto& q : queries) nav.SearchNow(q[0], q[1]);
  const long before = gAllocations.load();
  for (int i = 0; i < 50; ++i)
    for (auto& q : queries) {
      PathPtr p = nav.SearchNow(q[0], q[1]);
      ASSERT_FALSE(p->Error());
    }
  EXPECT_EQ(gAllocations.load() - before, 0);
}

TEST(NavAllocations, RequestRoundsAllocateNothingOnceWarm) {
  NavSystem nav;
  navtest::Build(nav, kRoom);
  Seeker seeker(nav);
  int delivered = 0;
  seeker.pathCallback.Add([&](const PathPtr&) { ++delivered; });
  auto round = [&](int i) {
    seeker.StartPath(Centre(0, 0), Centre(9, i % 7), [&](const PathPtr&) { ++delivered; });
    if (i % 3 == 0) seeker.StartPath(Centre(0, 0), Centre(4, 6));  // replace
    nav.Tick();
  };
  for (int i = 0; i < 10; ++i) round(i);
  const long before = gAllocations.load();
  for (int i = 0; i < 50; ++i) round(i);
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_GT(delivered, 50);
}

}  // namespace
}  // namespace rt
