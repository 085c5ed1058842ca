/*
 * Maps world space onto a square grid and records which nodes can be walked and which steps leave
 * each one. Walkable flags, step masks and area labels sit in parallel arrays indexed by y * width
 * + x. Configure sizes the grid, Scan fills the flags and then derives the masks, and SetWalkable
 * patches one node and the masks around it. Labels are rebuilt only when Component is next asked
 * after a change.
 */
#include "engine/nav/grid_graph.h"

#include <cmath>

#include "engine/core/log.h"

namespace rt {

namespace {
// Far more than any room needs; keeps index maths inside int.
constexpr long long kMaxNodes = 1 << 22;

// z is not tested, because the grid lies in the x/y plane.
bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

// The list is moved into the closure, so the query stays valid after the caller's vector is gone
// and does not see later changes to it.
ObstacleQuery BlockedByRects(std::vector<Rect> obstacles) {
  return [obstacles = std::move(obstacles)](const Rect& node) {
    for (const Rect& r : obstacles)
      if (r.Overlaps(node)) return true;
    return false;
  };
}

// Clears everything first, so rejected settings cannot leave nodes of the previous layout behind.
void GridGraph::Configure(const GridGraphSettings& settings) {
  scanned_ = false;
  walkable_.clear();
  moves_.clear();
  componentsDirty_ = true;
  // The product is taken in long long: 100000 by 100000 is 10^10, which would overflow int before
  // the limit could reject it. Zero width or height passes and gives an empty graph without an
  // error.
  const bool sizeOk = settings.width >= 0 && settings.height >= 0 &&
                      static_cast<long long>(settings.width) * settings.height <= kMaxNodes;
  const bool nodeOk = std::isfinite(settings.nodeSize) && settings.nodeSize > 0;
  const bool originOk = std::isfinite(settings.origin.x) && std::isfinite(settings.origin.y);
  if (!sizeOk || !nodeOk || !originOk) {
    LogError("nav: grid graph settings rejected (width {}, height {}, node size {}); graph left empty",
             settings.width, settings.height, settings.nodeSize);
    // Zero width and height match the emptied arrays, and bad node sizes or origins are replaced
    // so later maths never sees them.
    settings_ = GridGraphSettings{settings.origin, 0, 0, nodeOk ? settings.nodeSize : 18.0f};
    if (!originOk) settings_.origin = {};
    return;
  }
  settings_ = settings;
  walkable_.assign(static_cast<size_t>(settings.width) * settings.height, 0);
  moves_.assign(walkable_.size(), 0);
}

// Rebuilds the mask from the walkable flags, which must be current for the node and its eight
// neighbours. In an open grid node (0, 0) may step right, up and up-right: bits 0, 1 and 4, mask
// 19. Block (1, 0) and bit 0 goes, and bit 4 with it by the corner rule, leaving 2.
void GridGraph::UpdateMoves(int x, int y) {
  uint8_t m = 0;
  if (IsWalkable(x, y)) {
    for (int k = 0; k < 8; ++k) {
      const GridStep& s = kGridSteps[k];
      if (!IsWalkable(x + s.dx, y + s.dy)) continue;
      if (s.diagonal && (!IsWalkable(x + s.dx, y) || !IsWalkable(x, y + s.dy))) continue;  // corner cut
      m |= uint8_t(1u << k);
    }
  }
  moves_[Index(x, y)] = m;
}

// Needs a valid index, since Cell divides by the width. With origin 0 and node size 18, cell (2,
// 1) has its centre at (45, 27).
Vec2 GridGraph::NodeCenter(int index) const {
  Vec2i c = Cell(index);
  const float s = settings_.nodeSize;
  return {settings_.origin.x + (c.x + 0.5f) * s, settings_.origin.y + (c.y + 0.5f) * s};
}

Rect GridGraph::NodeRect(int index) const {
  Vec2i c = Cell(index);
  const float s = settings_.nodeSize;
  return {settings_.origin.x + c.x * s, settings_.origin.y + c.y * s, s, s};
}

void GridGraph::SetWalkable(int index, bool walkable) {
  if (index < 0 || index >= NodeCount()) return;
  walkable_[index] = walkable ? 1 : 0;
  componentsDirty_ = true;
  // A node's flag also decides its neighbours' steps, as destination and as corner of a diagonal,
  // so the whole 3 by 3 block is refreshed.
  const Vec2i c = Cell(index);
  for (int y = c.y - 1; y <= c.y + 1; ++y)
    for (int x = c.x - 1; x <= c.x + 1; ++x)
      if (InBounds(x, y)) UpdateMoves(x, y);
}

int GridGraph::NodeContaining(Vec2 point) const {
  if (NodeCount() == 0 || !Finite(point)) return -1;
  // Floor, not a plain cast: x = -5 with origin 0 and size 18 gives -1 and is rejected, where
  // truncation would give column 0. The range is checked while still in float, before the casts.
  const float fx = std::floor((point.x - settings_.origin.x) / settings_.nodeSize);
  const float fy = std::floor((point.y - settings_.origin.y) / settings_.nodeSize);
  if (fx < 0 || fy < 0 || fx >= Width() || fy >= Height()) return -1;
  return Index(static_cast<int>(fx), static_cast<int>(fy));
}

bool GridGraph::IsWalkableAt(Vec2 point) const { return IsWalkable(NodeContaining(point)); }

NearestNode GridGraph::MakeNearest(int index) const {
  NearestNode n;
  n.index = index;
  n.cell = Cell(index);
  n.position = Vec3(NodeCenter(index));
  n.walkable = walkable_[index] != 0;
  return n;
}

// May return an unwalkable node; callers check its walkable flag. The empty-graph test also keeps
// the clamp bounds below valid.
NearestNode GridGraph::GetNearest(Vec3 point) const {
  if (NodeCount() == 0 || !Finite(point)) return {};
  // Clamp in float first: a far-away point must not overflow the int cast.
  float fx = std::floor((point.x - settings_.origin.x) / settings_.nodeSize);
  float fy = std::floor((point.y - settings_.origin.y) / settings_.nodeSize);
  fx = std::clamp(fx, 0.0f, static_cast<float>(Width() - 1));
  fy = std::clamp(fy, 0.0f, static_cast<float>(Height() - 1));
  return MakeNearest(Index(static_cast<int>(fx), static_cast<int>(fy)));
}

NearestNode GridGraph::GetNearestWalkable(Vec3 point) const {
  if (!Finite(point)) return {};
  const int inside = NodeContaining(point.xy());
  // The common case ends here; otherwise every node is measured.
  if (IsWalkable(inside)) return MakeNearest(inside);
  int best = -1;
  double bestD = 0;
  for (int i = 0; i < NodeCount(); ++i) {
    if (!walkable_[i]) continue;
    const Vec2 c = NodeCenter(i);
    const double dx = double(c.x) - point.x, dy = double(c.y) - point.y;
    const double d = dx * dx + dy * dy;
    // Strictly less, so the first of equally near nodes is kept.
    if (best < 0 || d < bestD) { best = i; bestD = d; }
  }
  return best < 0 ? NearestNode{} : MakeNearest(best);
}

void GridGraph::Scan(const ObstacleQuery& blocked) {
  // All flags are set before any mask is built, because UpdateMoves reads nodes that come later in
  // the order.
  for (int i = 0; i < NodeCount(); ++i) walkable_[i] = (blocked && blocked(NodeRect(i))) ? 0 : 1;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) UpdateMoves(x, y);
  componentsDirty_ = true;
  scanned_ = true;
}

int GridGraph::Component(int index) const {
  if (index < 0 || index >= NodeCount()) return -1;
  // Many edits in a row cost one relabelling, at the next query.
  if (componentsDirty_) LabelComponents();
  return component_[index];
}

// Flood fill from each unlabelled walkable node, with an explicit stack so large areas cannot
// exhaust the call stack.
void GridGraph::LabelComponents() const {
  const int n = NodeCount();
  component_.assign(n, -1);
  std::vector<int> stack;
  int label = 0;
  for (int seed = 0; seed < n; ++seed) {
    if (!walkable_[seed] || component_[seed] >= 0) continue;
    component_[seed] = label;
    stack.push_back(seed);
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      for (int k = 0; k < 8; ++k) {
        // Follows the masks, not mere adjacency: two open nodes touching only at a corner, with
        // both side nodes blocked, get different labels.
        if (!(moves_[at] & (1u << k))) continue;
        const int next = at + StepOffset(k);
        if (component_[next] >= 0) continue;
        // Labelled when pushed, not when popped, so no node enters the stack twice.
        component_[next] = label;
        stack.push_back(next);
      }
    }
    ++label;
  }
  componentsDirty_ = false;
}

}  // namespace rt
