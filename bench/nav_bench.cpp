// Path queries on a play-area-sized graph (10 x 18 nodes of 18 units) with
// room walls and furniture in the way.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/nav/nav_system.h"

namespace {

// First row is the top. '#' blocks.
const std::vector<std::string> kRoom = {
    "..........", "..........", ".####.###.", ".#......#.", ".#..##..#.", ".#......#.",
    ".####.####", "..........", "...##.....", "...##..##.", ".......##.", "####.#####",
    "..........", ".#..#..#..", ".#..#..#..", "..........", "..##..##..", "..........",
};

void Build(rt::NavSystem& nav) {
  const int h = static_cast<int>(kRoom.size());
  nav.Graph().Configure({{-90, -162}, 10, h, 18});
  std::vector<rt::Rect> rects;
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < 10; ++x)
      if (kRoom[r][x] == '#') rects.push_back({-90 + x * 18.0f, -162 + (h - 1 - r) * 18.0f, 18, 18});
  nav.SetObstacleQuery(rt::BlockedByRects(std::move(rects)));
  nav.Scan();
}

rt::Vec3 Centre(int x, int y) { return {-81 + x * 18.0f, -153 + y * 18.0f, 0}; }

// Bottom-left corner to inside the top room: through two gaps.
void BM_PathAcrossTheRoom(benchmark::State& state) {
  rt::NavSystem nav;
  Build(nav);
  for (auto _ : state) {
    rt::PathPtr p = nav.SearchNow(Centre(0, 0), Centre(3, 14));
    benchmark::DoNotOptimize(p->Points().data());
  }
}
BENCHMARK(BM_PathAcrossTheRoom);

// A blocked target: the path ends at the reachable node nearest to it.
void BM_PathToABlockedTarget(benchmark::State& state) {
  rt::NavSystem nav;
  Build(nav);
  for (auto _ : state) {
    rt::PathPtr p = nav.SearchNow(Centre(0, 0), Centre(4, 13));
    benchmark::DoNotOptimize(p->Points().data());
  }
}
BENCHMARK(BM_PathToABlockedTarget);

// The search alone, without the path object and its points.
void BM_SearchOnly(benchmark::State& state) {
  rt::NavSystem nav;
  Build(nav);
  const rt::GridGraph& g = nav.Graph();
  rt::GridSearch search;
  std::vector<int> nodes;
  const int from = g.Index(0, 0), to = g.Index(3, 14);
  for (auto _ : state) {
    auto r = search.Search(g, from, to, g.NodeCenter(to), nodes);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SearchOnly);

// One agent's request and its delivery on the next tick.
void BM_SeekerRequestAndTick(benchmark::State& state) {
  rt::NavSystem nav;
  Build(nav);
  rt::Seeker seeker(nav);
  int delivered = 0;
  seeker.pathCallback.Add([&](const rt::PathPtr&) { ++delivered; });
  for (auto _ : state) {
    seeker.StartPath(Centre(0, 0), Centre(3, 14));
    nav.Tick();
  }
  benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_SeekerRequestAndTick);

}  // namespace
