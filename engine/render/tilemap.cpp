/*
 * Turns tile data into a sparse map of cells and draws that map. TileAssets builds plain or rule
 * tiles from JSON and keeps the named ones in one map shared by the whole process. Awake lays the
 * scene's tiles through SetTile, which marks the cell and any neighbour-dependent tiles around it
 * as dirty. Nothing is chosen at that point: Resolve asks the tile for its sprite and colour
 * later, when a cell is drawn or queried, and caches both until the cell is dirty again.
 */
#include "engine/render/tilemap.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/draw_context.h"

namespace rt {

// ---------- tiles ----------

std::shared_ptr<Tile> Tile::Make(SpritePtr sprite, std::string name) {
  auto t = std::make_shared<Tile>();
  t->sprite = std::move(sprite);
  t->name = std::move(name);
  return t;
}

// Index i here pairs with neighbors[i] of a rule, so reordering this list would change the meaning
// of every rule. With y pointing up, {-1, 1} is top-left.
const std::array<Vec2i, 8>& RuleTile::NeighborOffsets() {
  static const std::array<Vec2i, 8> o = {
      Vec2i{-1, 1}, Vec2i{0, 1}, Vec2i{1, 1}, Vec2i{-1, 0}, Vec2i{1, 0}, Vec2i{-1, -1}, Vec2i{0, -1}, Vec2i{1, -1}};
  return o;
}

// Tiles are compared by address, so two rule tiles with equal contents still count as different.
// An empty cell arrives as null and therefore satisfies NotThis. Unknown codes match anything.
bool RuleTile::RuleMatch(int neighbor, const TileBase* other) const {
  switch (neighbor) {
    case This: return other == this;
    case NotThis: return other != this;
    default: return true;
  }
}

// Tries the rules in order and stops at the first whose codes all hold. For cell (4, 5), codes
// 0,1,0, 2,2, 0,1,0 need this tile at (4, 6) and (4, 4) and something else, or nothing, at (3, 5)
// and (5, 5). Codes absent from a short list count as DontCare, so a rule with no codes matches
// everywhere.
int RuleTile::MatchingRule(Vec2i cell, const Tilemap& map) const {
  const auto& offs = NeighborOffsets();
  for (size_t r = 0; r < rules.size(); ++r) {
    const Rule& rule = rules[r];
    bool ok = true;
    for (size_t i = 0; i < offs.size() && ok; ++i) {
      int code = i < rule.neighbors.size() ? rule.neighbors[i] : DontCare;
      // An override of RuleMatch is never asked about DontCare, so it cannot give code 0 another
      // meaning.
      if (code == DontCare) continue;
      ok = RuleMatch(code, map.GetTile({cell.x + offs[i].x, cell.y + offs[i].y}));
    }
    if (ok) return static_cast<int>(r);
  }
  return -1;
}

SpritePtr RuleTile::GetSprite(Vec2i cell, const Tilemap& map) const {
  int r = MatchingRule(cell, map);
  return r >= 0 ? rules[size_t(r)].sprite : defaultSprite;
}

void RuleTile::Rule::RtReflect(TypeBuilder<Rule>& b) {
  RT_FIELD(neighbors);
  RT_FIELD(sprite);
}

// ---------- named tiles ----------

namespace {

// The map is allocated once and not deleted, so it is still usable while other static objects are
// destroyed at exit.
std::map<std::string, TilePtr>& Named() {
  static auto* m = new std::map<std::string, TilePtr>();
  return *m;
}

struct TileRecord {
  SpritePtr sprite;
  Color color = Color::White();
  static void RtReflect(TypeBuilder<TileRecord>& b) {
    RT_FIELD(sprite);
    RT_FIELD(color);
  }
};
struct RuleTileRecord {
  SpritePtr defaultSprite;
  std::vector<RuleTile::Rule> rules;
  static void RtReflect(TypeBuilder<RuleTileRecord>& b) {
    RT_FIELD(defaultSprite);
    RT_FIELD(rules);
  }
};

}  // namespace

// A later registration replaces an earlier one under the same name, but cells that already hold
// the old tile keep it through their shared pointer. A tile that has a name keeps it.
void TileAssets::Register(const std::string& name, TilePtr tile) {
  if (tile && tile->name.empty()) tile->name = name;
  Named()[name] = std::move(tile);
}

void TileAssets::Clear() { Named().clear(); }

// The keys decide the kind: either "rules" or "defaultSprite" makes a rule tile, anything else a
// plain one. The result is neither named nor cached here; Find does both.
TilePtr TileAssets::FromJson(const Json& j, FieldCtx& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a tile (name or object), found " + JsonTypeName(j));
    return nullptr;
  }
  if (j.contains("rules") || j.contains("defaultSprite")) {
    RuleTileRecord rec;
    if (!ReadFields(RecordInfo<RuleTileRecord>(), &rec, j, ctx)) return nullptr;
    auto t = std::make_shared<RuleTile>();
    t->defaultSprite = rec.defaultSprite;
    t->rules = std::move(rec.rules);
    // MatchingRule would accept a short list, but data must give exactly 8 codes. One rule with 7
    // rejects the whole tile.
    for (size_t i = 0; i < t->rules.size(); ++i)
      if (t->rules[i].neighbors.size() != 8) {
        ctx.Error("rule " + std::to_string(i) + " needs 8 neighbour codes, has " +
                  std::to_string(t->rules[i].neighbors.size()));
        return nullptr;
      }
    return t;
  }
  TileRecord rec;
  if (!ReadFields(RecordInfo<TileRecord>(), &rec, j, ctx)) return nullptr;
  auto t = std::make_shared<Tile>();
  t->sprite = rec.sprite;
  t->color = rec.color;
  return t;
}

// Registered and already loaded tiles win over the file. Only successes are cached, so a failed
// name is read again on the next call. `error` is written only on failure.
TilePtr TileAssets::Find(const std::string& name, std::string* error) {
  auto& named = Named();
  if (auto it = named.find(name); it != named.end()) return it->second;
  std::string path = name + ".json";
  auto text = assets::Read(path);
  std::string err;
  TilePtr tile;
  if (!text) {
    err = "no tile '" + name + "' (no file " + path + ")";
  } else {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
      err = path + ": not valid JSON";
    } else {
      FieldCtx ctx;
      ctx.where = path;
      tile = FromJson(j, ctx);
      // A tile that was built while the context recorded a failure is dropped too, so a half-read
      // tile never enters the cache.
      if (!ctx.ok || !tile) {
        err = path + ": bad tile data";
        tile = nullptr;
      }
    }
  }
  if (tile) {
    tile->name = name;
    named[name] = tile;
  } else if (error) {
    *error = err;
  }
  return tile;
}

// Null and the empty string are valid and mean no tile; a name that cannot be found is an error.
// Each inline object makes a new tile, so identical inline rule tiles do not see each other as
// This.
bool FieldIO<TilePtr>::Read(TilePtr& v, const Json& j, FieldCtx& ctx) {
  v = nullptr;
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
  if (j.is_string()) {
    std::string err;
    v = TileAssets::Find(j.get<std::string>(), &err);
    if (!v) {
      ctx.Error(err);
      return false;
    }
    return true;
  }
  v = TileAssets::FromJson(j, ctx);
  return v != nullptr;
}

void TileCell::RtReflect(TypeBuilder<TileCell>& b) {
  RT_FIELD(cell);
  RT_FIELD(tile);
}
void TileFill::RtReflect(TypeBuilder<TileFill>& b) {
  RT_FIELD(from);
  RT_FIELD(size);
  RT_FIELD(tile);
}

// ---------- the layer ----------

void Tilemap::Awake() {
  // Cells come after fills so that they can overwrite them, and a cell without a tile cuts a hole.
  // A fill from (2, 3) of size (3, 2) covers x 2 to 4 and y 3 to 4; a zero or negative size lays
  // nothing.
  for (const TileFill& f : fills)
    for (int y = 0; y < f.size.y; ++y)
      for (int x = 0; x < f.size.x; ++x) SetTile({f.from.x + x, f.from.y + y}, f.tile);
  for (const TileCell& c : cells) SetTile(c.cell, c.tile);
}

// One ring is enough because MatchingRule looks no further than the eight adjacent cells. A tile
// type that looks further needs RefreshTile on the cells it affects. Using find avoids creating
// entries for empty cells.
void Tilemap::MarkAround(Vec2i cell) {
  for (const Vec2i& o : RuleTile::NeighborOffsets()) {
    auto it = cells_.find({cell.x + o.x, cell.y + o.y});
    if (it != cells_.end() && it->second.tile && it->second.tile->DependsOnNeighbours()) it->second.dirty = true;
  }
}

// Clearing erases the entry instead of storing null, which keeps TileCount and GetUsedBounds
// limited to real tiles. Clearing an empty cell disturbs no neighbours.
void Tilemap::SetTile(Vec2i cell, TilePtr tile) {
  auto key = std::make_pair(cell.x, cell.y);
  if (!tile) {
    if (cells_.erase(key)) MarkAround(cell);
    return;
  }
  CellData& d = cells_[key];
  d.tile = std::move(tile);
  d.dirty = true;
  MarkAround(cell);
}

TilePtr Tilemap::GetTilePtr(Vec2i cell) const {
  auto it = cells_.find({cell.x, cell.y});
  return it == cells_.end() ? nullptr : it->second.tile;
}

TileBase* Tilemap::GetTile(Vec2i cell) const {
  auto it = cells_.find({cell.x, cell.y});
  return it == cells_.end() ? nullptr : it->second.tile.get();
}

void Tilemap::ClearAll() { cells_.clear(); }

// Works on a const cell because the cached fields are mutable. Changing a tile object's sprite or
// colour after this has run shows only once the cell is refreshed.
void Tilemap::Resolve(Vec2i cell, const CellData& d) const {
  if (!d.dirty) return;
  d.sprite = d.tile ? d.tile->GetSprite(cell, *this) : nullptr;
  d.color = d.tile ? d.tile->GetColor(cell, *this) : Color::White();
  d.dirty = false;
}

SpritePtr Tilemap::GetSprite(Vec2i cell) const {
  auto it = cells_.find({cell.x, cell.y});
  if (it == cells_.end()) return nullptr;
  Resolve(cell, it->second);
  return it->second.sprite;
}

void Tilemap::RefreshTile(Vec2i cell) {
  auto it = cells_.find({cell.x, cell.y});
  if (it != cells_.end()) it->second.dirty = true;
}

void Tilemap::RefreshAllTiles() {
  for (auto& [k, d] : cells_) d.dirty = true;
}

// Both corners are inclusive: cells (-2, 1) and (3, 0) give (-2, 0) and (3, 1). On an empty layer
// the outputs stay untouched.
bool Tilemap::GetUsedBounds(Vec2i& mn, Vec2i& mx) const {
  if (cells_.empty()) return false;
  mn = {cells_.begin()->first.first, cells_.begin()->first.second};
  mx = mn;
  for (auto& [k, d] : cells_) {
    mn = {std::min(mn.x, k.first), std::min(mn.y, k.second)};
    mx = {std::max(mx.x, k.first), std::max(mx.y, k.second)};
  }
  return true;
}

// Floor is needed left of and below the origin: with 18-unit cells, local x = -1 gives -0.06 and
// so cell -1, where a plain cast would give 0. A cell size that is not positive counts as 1 to
// avoid dividing by zero.
Vec2i Tilemap::WorldToCell(Vec3 world) const {
  Vec3 l = gameObject() ? transform().InverseTransformPoint(world) : world;
  float cw = cellSize.x > 0 ? cellSize.x : 1, ch = cellSize.y > 0 ? cellSize.y : 1;
  return {static_cast<int>(std::floor(l.x / cw)), static_cast<int>(std::floor(l.y / ch))};
}

Vec3 Tilemap::CellToWorld(Vec2i cell) const {
  Vec3 l{cell.x * cellSize.x, cell.y * cellSize.y, 0};
  return gameObject() ? transform().TransformPoint(l) : l;
}

Vec3 Tilemap::GetCellCenterWorld(Vec2i cell) const {
  Vec3 l{(cell.x + 0.5f) * cellSize.x, (cell.y + 0.5f) * cellSize.y, 0};
  return gameObject() ? transform().TransformPoint(l) : l;
}

// A layer turned about z reports no bounds, since two opposite corners no longer span it. The far
// corner uses +2: one to reach the last cell's outer edge, one for margin. A single 18-unit cell
// at (0, 0), untransformed, gives -18 to 36 on both axes. Taking min and fabs keeps the size
// positive under a mirrored scale.
bool Tilemap::WorldBounds(Rect& out) const {
  Vec2i mn, mx;
  if (!GetUsedBounds(mn, mx)) return false;
  if (transform().EulerAngles().z != 0) return false;
  // One cell of margin: sprites may be larger than their cell.
  Vec3 a = CellToWorld({mn.x - 1, mn.y - 1}), b = CellToWorld({mx.x + 2, mx.y + 2});
  out = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  return true;
}

// The map is ordered by x and then y, so cells are drawn column by column, each from the bottom
// up. Dirty cells are resolved here even if the cull then skips them.
void Tilemap::DrawWorld(DrawContext& ctx) {
  WorldPose pose = PoseOf(transform());
  Rect view = ctx.Camera().WorldRect();
  for (auto& [k, d] : cells_) {
    Vec2i cell{k.first, k.second};
    Resolve(cell, d);
    if (!d.sprite) continue;
    Vec3 at = transform().TransformPoint(
        {(cell.x + tileAnchor.x) * cellSize.x, (cell.y + tileAnchor.y) * cellSize.y, 0});
    // Cheap cull before the quad is built.
    float reach = std::max(d.sprite->rect.w, d.sprite->rect.h) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    // The reach is the sprite's full longer side, not half of it, which leaves room for a pivot at
    // the edge.
    if (at.x + reach < view.x || at.x - reach > view.x + view.w || at.y + reach < view.y ||
        at.y - reach > view.y + view.h)
      continue;
    ctx.DrawSpriteWorld(*d.sprite, at.xy(), pose.scale, pose.rotation, color * d.color);
  }
}

RT_REGISTER(Tilemap) {
  b.Base<RendererComponent>();
  RT_FIELD(cellSize);
  RT_FIELD(color);
  RT_FIELD(tileAnchor);
  // Only the authored lists are registered. SetTile changes the live map and does not write back
  // to them.
  RT_FIELD(cells);
  RT_FIELD(fills);
  RT_METHOD(ClearAll);
  RT_METHOD(RefreshAllTiles);
}

}  // namespace rt
