#pragma once
// Grids drawn as text for the nav tests: the first row is the top (highest
// y), '#' is an obstacle, anything else is open. Nodes are 18 units with the
// lower-left corner at the origin.
#include <ostream>
#include <string>
#include <vector>

#include "engine/nav/nav_system.h"

namespace navtest {

inline std::vector<rt::Rect> ObstaclesOf(const std::vector<std::string>& rows, float size = 18) {
  std::vector<rt::Rect> out;
  const int h = static_cast<int>(rows.size());
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < static_cast<int>(rows[r].size()); ++x)
      if (rows[r][x] == '#') out.push_back({x * size, (h - 1 - r) * size, size, size});
  return out;
}

// Configures and scans the nav system's graph from the drawing.
inline void Build(rt::NavSystem& nav, const std::vector<std::string>& rows) {
  nav.Graph().Configure({{0, 0}, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 18});
  nav.SetObstacleQuery(rt::BlockedByRects(ObstaclesOf(rows)));
  nav.Scan();
}

inline rt::Vec3 Centre(int x, int y) { return {x * 18 + 9.0f, y * 18 + 9.0f, 0}; }

inline std::vector<rt::Vec2i> Cells(const rt::GridGraph& g, const std::vector<int>& nodes) {
  std::vector<rt::Vec2i> out;
  for (int n : nodes) out.push_back(g.Cell(n));
  return out;
}

}  // namespace navtest

namespace rt {
inline void PrintTo(const Vec2i& v, std::ostream* os) { *os << "(" << v.x << "," << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << "," << v.y << "," << v.z << ")"; }
}  // namespace rt
