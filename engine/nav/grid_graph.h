#pragma once
// Grid graph of square nodes in world space (y up). A node is walkable when
// the last scan found no obstacle on it; until the first scan nothing is.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace rt {

struct GridGraphSettings {
  Vec2 origin;          // lower-left corner of node (0, 0)
  int width = 0;        // nodes along x
  int height = 0;       // nodes along y
  float nodeSize = 18;  // world units per node side
};

// "Is anything blocking this node?" The rect is the node's square in world units.
using ObstacleQuery = std::function<bool(const Rect& nodeRect)>;

// An obstacle query over a fixed list of rects; touching edges do not block.
ObstacleQuery BlockedByRects(std::vector<Rect> obstacles);

// The eight steps between neighbours, in the order the search tries them
// (part of what makes equal-cost results repeatable).
struct GridStep { int dx, dy; bool diagonal; };
inline constexpr GridStep kGridSteps[8] = {
    {1, 0, false}, {0, 1, false}, {-1, 0, false}, {0, -1, false},
    {1, 1, true},  {-1, 1, true}, {-1, -1, true}, {1, -1, true},
};

struct NearestNode {
  int index = -1;     // -1: the graph has no node to offer
  Vec2i cell;         // grid coordinates
  Vec3 position;      // node centre, z 0 (always inside the graph)
  bool walkable = false;
  bool Valid() const { return index >= 0; }
};

class GridGraph {
 public:
  GridGraph() = default;
  explicit GridGraph(const GridGraphSettings& settings) { Configure(settings); }

  // Lays out the nodes anew, all unwalkable until scanned. Bad settings
  // (negative size, non-positive node size, absurd node count) log an error
  // and leave an empty graph.
  void Configure(const GridGraphSettings& settings);
  const GridGraphSettings& Settings() const { return settings_; }

  int Width() const { return settings_.width; }
  int Height() const { return settings_.height; }
  int NodeCount() const { return static_cast<int>(walkable_.size()); }
  float NodeSize() const { return settings_.nodeSize; }

  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
  int Index(int x, int y) const { return y * Width() + x; }
  Vec2i Cell(int index) const { return {index % Width(), index / Width()}; }
  Vec2 NodeCenter(int index) const;
  Rect NodeRect(int index) const;

  bool IsWalkable(int index) const { return index >= 0 && index < NodeCount() && walkable_[index]; }
  bool IsWalkable(int x, int y) const { return InBounds(x, y) && walkable_[Index(x, y)]; }
  void SetWalkable(int index, bool walkable);
  // Bit k set: step kGridSteps[k] from this node is allowed (the neighbour
  // is walkable and, for a diagonal, so are both orthogonal neighbours).
  uint8_t Moves(int index) const { return moves_[index]; }
  int StepOffset(int k) const { return kGridSteps[k].dy * Width() + kGridSteps[k].dx; }
  // Label of the node's connected walkable area (moves work both ways, so
  // two nodes with one label reach each other); -1 when unwalkable.
  int Component(int index) const;

  // Walkable test for a world point: false outside the graph.
  bool IsWalkableAt(Vec2 point) const;

  // The node whose square holds the point, or after clamping the point into
  // the graph the node nearest to it. Squares are half-open: a point on a
  // shared edge belongs to the node above / to the right.
  NearestNode GetNearest(Vec3 point) const;
  // The walkable node nearest to the point by centre distance; ties go to
  // the lower index. Invalid when no node is walkable.
  NearestNode GetNearestWalkable(Vec3 point) const;
  // Index of the node whose square holds the point, -1 when outside.
  int NodeContaining(Vec2 point) const;

  // Marks every node walkable unless the query reports it blocked. A null
  // query leaves every node walkable.
  void Scan(const ObstacleQuery& blocked);
  bool IsScanned() const { return scanned_; }

 private:
  NearestNode MakeNearest(int index) const;
  void UpdateMoves(int x, int y);
  void LabelComponents() const;

  GridGraphSettings settings_;
  std::vector<char> walkable_;
  std::vector<uint8_t> moves_;
  mutable std::vector<int> component_;  // relabelled lazily after edits
  mutable bool componentsDirty_ = true;
  bool scanned_ = false;
};

}  // namespace rt
