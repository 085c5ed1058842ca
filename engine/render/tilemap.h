#pragma once
// Tile layers of 18-unit cells, drawn by the layer itself, with tiles that
// can pick their sprite from their neighbours (rule tiles).
//
// Tiles in data: a scene field of tile type takes a name ("tiles/wall" reads
// assets/tiles/wall.json once) or an inline object:
//   {"sprite": "art/floor#a", "color": "#ffffff"}                      plain tile
//   {"defaultSprite": "art/wall#solo",
//    "rules": [{"neighbors": [0,1,0, 2,2, 0,1,0], "sprite": "art/wall#v"}]}   rule tile
// Neighbour codes: 0 any, 1 this tile, 2 not this tile; in the order
// top-left, top, top-right, left, right, bottom-left, bottom, bottom-right.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"

namespace rt {

class Tilemap;

class TileBase {
 public:
  virtual ~TileBase() = default;
  std::string name;
  // The sprite shown at `cell`; null shows nothing.
  virtual SpritePtr GetSprite(Vec2i cell, const Tilemap& map) const = 0;
  virtual Color GetColor(Vec2i cell, const Tilemap& map) const {
    (void)cell;
    (void)map;
    return Color::White();
  }
  // True when the look depends on the neighbours (they are refreshed on change).
  virtual bool DependsOnNeighbours() const { return false; }
};
using TilePtr = std::shared_ptr<TileBase>;

class Tile : public TileBase {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  SpritePtr GetSprite(Vec2i, const Tilemap&) const override { return sprite; }
  Color GetColor(Vec2i, const Tilemap&) const override { return color; }
  static std::shared_ptr<Tile> Make(SpritePtr sprite, std::string name = {});
};

class RuleTile : public TileBase {
 public:
  enum Neighbor : int { DontCare = 0, This = 1, NotThis = 2 };
  struct Rule {
    std::vector<int> neighbors = std::vector<int>(8, DontCare);  // see the file comment for the order
    SpritePtr sprite;
    static void RtReflect(TypeBuilder<Rule>& b);
  };
  SpritePtr defaultSprite;
  std::vector<Rule> rules;  // the first matching rule wins

  SpritePtr GetSprite(Vec2i cell, const Tilemap& map) const override;
  bool DependsOnNeighbours() const override { return true; }
  // Whether the tile at a neighbour cell (`other`, null when empty) satisfies
  // the code. Override to count other tiles as kin, or to add codes.
  virtual bool RuleMatch(int neighbor, const TileBase* other) const;
  // The rule chosen for `cell`, -1 for the default sprite.
  int MatchingRule(Vec2i cell, const Tilemap& map) const;
  static const std::array<Vec2i, 8>& NeighborOffsets();
};

// Named tiles: code registers them, data names them; "tiles/<name>" loads
// assets/tiles/<name>.json on first use.
class TileAssets {
 public:
  static void Register(const std::string& name, TilePtr tile);
  // Null (and an error naming it) when missing or malformed.
  static TilePtr Find(const std::string& name, std::string* error = nullptr);
  static TilePtr FromJson(const Json& j, FieldCtx& ctx);
  static void Clear();
};

template <>
struct FieldIO<TilePtr> {
  static bool Read(TilePtr& v, const Json& j, FieldCtx& ctx);
  static void Remap(TilePtr&, const RemapTable&) {}
};

// Scene-authored contents of a tile layer.
struct TileCell {
  Vec2i cell;
  TilePtr tile;
  static void RtReflect(TypeBuilder<TileCell>& b);
};
struct TileFill {
  Vec2i from;
  Vec2i size{1, 1};
  TilePtr tile;
  static void RtReflect(TypeBuilder<TileFill>& b);
};

// The tile layer and its renderer. Cells are (x, y) integers; cell (0, 0)
// covers [0, 18) x [0, 18) in the layer's local space.
class Tilemap : public RendererComponent {
  RT_COMPONENT(Tilemap)
 public:
  Vec2 cellSize{18, 18};
  Color color = Color::White();   // tint of the whole layer
  Vec2 tileAnchor{0.5f, 0.5f};    // where in the cell a tile's sprite pivot sits
  std::vector<TileCell> cells;    // scene data, laid at Awake
  std::vector<TileFill> fills;    // scene data, laid at Awake (before cells)

  void Awake() override;

  void SetTile(Vec2i cell, TilePtr tile);  // null clears the cell
  TileBase* GetTile(Vec2i cell) const;
  TilePtr GetTilePtr(Vec2i cell) const;
  bool HasTile(Vec2i cell) const { return GetTile(cell) != nullptr; }
  void ClearAll();
  int TileCount() const { return static_cast<int>(cells_.size()); }
  // The sprite a cell shows now (rules applied).
  SpritePtr GetSprite(Vec2i cell) const;
  void RefreshTile(Vec2i cell);
  void RefreshAllTiles();
  // Smallest box holding every tile; false when empty.
  bool GetUsedBounds(Vec2i& min, Vec2i& max) const;

  Vec2i WorldToCell(Vec3 world) const;
  Vec3 CellToWorld(Vec2i cell) const;  // the cell's lower-left corner
  Vec3 GetCellCenterWorld(Vec2i cell) const;

  bool WorldBounds(Rect& out) const override;
  bool IsVisible() const override { return !cells_.empty() && color.a > 0 && IsActiveAndEnabled(); }
  void DrawWorld(DrawContext& ctx) override;

 private:
  struct CellData {
    TilePtr tile;
    mutable SpritePtr sprite;
    mutable Color color;
    mutable bool dirty = true;
  };
  void Resolve(Vec2i cell, const CellData& d) const;
  void MarkAround(Vec2i cell);
  std::map<std::pair<int, int>, CellData> cells_;  // ordered: rows draw in a fixed order
};

}  // namespace rt
