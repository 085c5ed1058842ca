#pragma once
// A* over a GridGraph: 8-connected, no corner cutting (a diagonal step needs
// both orthogonal neighbours walkable), integer step costs so that ties are
// exact and broken the same way every time. Buffers are kept between
// searches: once they have grown to the graph's size a search allocates
// nothing.
#include <cstdint>
#include <vector>

#include "engine/nav/grid_graph.h"

namespace rt {

class GridSearch {
 public:
  static constexpr int kStraightCost = 1000;
  static constexpr int kDiagonalCost = 1414;

  struct Result {
    bool found = false;    // false: the start node is not walkable (or out of range)
    bool partial = false;  // the path ends at the nearest reachable node, not at the target
    int cost = 0;          // in step-cost units
  };

  // Path from node `start` to node `target`, as node indices into `out`
  // (start first). When the target is unwalkable or unreachable, the path
  // goes to the reachable node nearest to `targetPoint`; of equally near
  // ones, the cheapest to reach, then the lowest index.
  Result Search(const GridGraph& graph, int start, int target, Vec2 targetPoint, std::vector<int>& out);

 private:
  struct Entry { int f; int h; int node; };
  static bool Lower(const Entry& a, const Entry& b);  // heap order: a comes out after b
  void Prepare(int nodeCount);
  int Heuristic(Vec2i cell) const;

  std::vector<int> g_;
  std::vector<int> parent_;
  std::vector<uint32_t> seen_;    // == stamp_: g_ and parent_ are set this search
  std::vector<uint32_t> closed_;  // == stamp_: expanded this search
  std::vector<uint32_t> goal_;    // == stamp_: a goal node this search
  std::vector<Vec2i> goals_;
  std::vector<Entry> open_;
  uint32_t stamp_ = 0;
};

}  // namespace rt
