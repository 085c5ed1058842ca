/*
 * Turns the JSON of a Tiled map into scene-object JSON and a list of error messages. A Reader
 * takes the map in order: tilesets first, since tile layers look their cells up in them at once,
 * then layers, then a finishing step for objects, because an object may name a parent or a target
 * in a later layer. Tile layers go straight into the result as Tilemap components or collider
 * boxes, while objects wait in a list until their paths, overrides and nesting can be worked out.
 * Problems are collected as messages and reading goes on where it can, so one run may return both
 * objects and errors.
 */
#include "engine/scene/tiled_map.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/core/files.h"

namespace rt {

namespace {

// Side of a cell, in map pixels and in room units alike. It is a float so that kTile / 2 and the
// box centres need no casts.
constexpr float kTile = 18;
constexpr int kMaxDepth = 64;  // maps and tilesets nest a few levels; deeper is damage
// Masking turns 0x80000005 into tile 5, so a flipped tile is placed like the plain one.
constexpr uint32_t kGidMask = 0x0fffffff;  // the top bits are flip flags

// "a/b/../c" -> "a/c"; false when it climbs out of the asset root.
bool NormalisePath(const std::string& path, std::string& out) {
  // Segments are collected as copies, and `out` is cleared after the last read of `path`. Empty
  // and "." segments are dropped, so "a//b/./c" gives "a/b/c".
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (seg == "..") {
      // A ".." with nothing left to remove would leave the root: "a/../../b" fails here, while
      // "a/../b" gives "b".
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!seg.empty() && seg != ".") {
      parts.push_back(seg);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  out.clear();
  for (auto& p : parts) out += (out.empty() ? "" : "/") + p;
  // A path that cancels itself out, such as "a/..", names no file and is refused too.
  return !out.empty();
}

// Parses without throwing; refuses JSON nested deeper than kMaxDepth.
bool ParseJson(const std::string& text, Json& out, std::string& error) {
  struct TooDeep {};
  try {
    // The callback throws to stop the parse at once; returning false would merely discard that
    // value and carry on. TooDeep is not a std::exception, so it gets its own handler and message.
    out = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
      if (depth > kMaxDepth) throw TooDeep{};
      return true;
    });
    return true;
  } catch (const TooDeep&) {
    error = "JSON nests deeper than " + std::to_string(kMaxDepth) + " levels";
  } catch (const std::exception& e) {
    error = std::string("not JSON: ") + e.what();
  }
  // A throwing parse never assigns `out`, so it is set to null here; callers then cannot mistake
  // its earlier content for the parsed text.
  out = Json();
  return false;
}

// Keeps the trailing slash so a relative name can be appended directly: "maps/a.json" gives
// "maps/", and a bare file name gives "".
std::string DirOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Tiled properties: [{"name", "type", "value"}] -> name -> {type, value}.
struct Prop {
  // Decides how Value() reads the property: "object" and "color" get their own treatment there.
  // Taken as "string" when the map gives no type.
  std::string type;
  Json value;
};
using Props = std::map<std::string, Prop>;

// A missing list gives an empty map, entries without a string name are skipped, and the last of
// two equal names wins. The result is sorted, so later loops see properties by name and not in
// file order.
Props ReadProps(const Json& j) {
  Props p;
  auto it = j.find("properties");
  if (it == j.end() || !it->is_array()) return p;
  for (auto& e : *it)
    if (e.is_object() && e.contains("name") && e["name"].is_string())
      p[e["name"].get<std::string>()] = {e.value("type", std::string("string")), e.value("value", Json())};
  return p;
}

// A tile without a look is still recorded, so the error comes when a cell uses it and can name its
// tileset.
struct TileDef {
  Json tile;                // the scene form: {"sprite": ...} or "tiles/<name>"
  bool hasLook = false;
};

// A cell's number is firstGid plus the local id; 0 is left over to mean an empty cell.
struct Tileset {
  int firstGid = 1;
  std::string where;
  std::map<int, TileDef> tiles;  // by local id
};

// ReadObjectLayer() fills most of this from the map; `path` and `resolved` come from ResolvePath()
// and `entry` from FinishObjects(), once every object is known.
struct MapObject {
  int id = 0;
  std::string name;
  std::string prefab;
  Json prefabJson;  // null when it names none or the prefab is missing
  Vec2 pos;         // room-local
  float z = 0;
  bool hasZ = false;
  // 0 means no parent: the object stands directly in the room.
  int parentId = 0;
  std::string slot;
  // Tells an empty `slot` from a missing one. An empty slot puts the child directly under the
  // parent, even when the parent's prefab names a "contents" child.
  bool hasSlot = false;
  // What remains after `prefab`, `z`, `parent` and `slot` are taken out; each one left is an
  // override for the prefab.
  Props props;
  std::string where;
  Json entry;
  std::string path;  // below the room
  // Stays false when the parent chain is broken, and such an object is left out of the result.
  bool resolved = false;
};

// Good for one map: the lists build up during Run(), which moves the result out at the end.
class Reader {
 public:
  Reader(std::string mapPath, std::string roomPath) : mapPath_(std::move(mapPath)), roomPath_(std::move(roomPath)) {}

  TiledMapResult Run(const std::string& text) {
    // A value of the wrong kind deep in the file throws from the JSON library:
    // the map is refused with the library's message, never a crash.
    try {
      RunChecked(text);
    } catch (const std::exception& e) {
      Error("", std::string("malformed map: ") + e.what());
      // Errors gathered before the exception are kept, but the half-built objects are dropped, so
      // a malformed map yields no objects.
      result_.objects = Json::array();
    }
    return std::move(result_);
  }

 private:
  void RunChecked(const std::string& text) {
    Json j;
    std::string perr;
    if (!ParseJson(text, j, perr)) {
      Error("", perr);
      return;
    }
    // Text that is no map ends the read here. The orientation and tile size checks below only
    // record an error and go on, so the remaining problems show up in the same run.
    if (!j.is_object() || j.value("type", std::string("map")) != "map") {
      Error("", "a Tiled map is a JSON object of type \"map\"");
      return;
    }
    if (j.value("orientation", std::string("orthogonal")) != "orthogonal")
      Error("", "only orthogonal maps are read");
    if (j.value("tilewidth", 18) != 18 || j.value("tileheight", 18) != 18)
      Error("", "tiles must be 18 x 18 (the room grid)");
    // The size and the cell offsets have to be set before any layer is read, as ToRoom() and
    // ForCells() compute with them.
    width_ = j.value("width", 0);
    height_ = j.value("height", 0);
    Props mp = ReadProps(j);
    cellLeft_ = IntProp(mp, "cellLeft", 0);
    cellBottom_ = IntProp(mp, "cellBottom", 0);
    // Tilesets come before layers because ReadTileLayer() resolves each cell's tile as it goes.
    if (auto t = j.find("tilesets"); t != j.end() && t->is_array())
      for (size_t i = 0; i < t->size(); ++i) ReadTileset((*t)[i], "tilesets[" + std::to_string(i) + "]");
    if (auto l = j.find("layers"); l != j.end() && l->is_array()) ReadLayers(*l, "");
    else Error("", "the map has no \"layers\"");
    // Waits until every layer is read, so a parent or an object property may refer to an object in
    // any layer.
    FinishObjects();
  }

  // Records "map: where: message" and returns; the caller decides whether to go on. An empty
  // `where` stands for the map as a whole.
  void Error(const std::string& where, const std::string& msg) {
    result_.errors.push_back(mapPath_ + (where.empty() ? "" : ": " + where) + ": " + msg);
  }

  // A missing property, or one that is not a number, gives `def` without an error.
  static int IntProp(const Props& p, const std::string& name, int def) {
    auto it = p.find(name);
    return it != p.end() && it->second.value.is_number() ? it->second.value.get<int>() : def;
  }

  // Room-local position of a point in map pixels (y down from the map's top).
  Vec2 ToRoom(float x, float y) const {
    // Cell centres lie on multiples of kTile, so the edge of cell 0 is at -9. With both cell
    // offsets 0 and a height of 10, the pixel (27, 171) gives (-9 + 27, -9 + 180 - 171) = (18, 0),
    // the centre of cell (1, 0).
    float left = cellLeft_ * kTile - kTile / 2;
    float bottom = cellBottom_ * kTile - kTile / 2;
    return {left + x, bottom + height_ * kTile - y};
  }

  void ReadTileset(const Json& ref, const std::string& where) {
    Tileset ts;
    // The first id belongs to the map's reference, so it is taken from `ref` even when the tiles
    // come from a separate file.
    ts.firstGid = ref.value("firstgid", 1);
    ts.where = where;
    // An embedded tileset carries its tiles in the reference itself; one with a "source" has
    // `body` replaced by the parsed file below.
    Json body = ref;
    if (ref.contains("source")) {
      std::string src;
      // The source is relative to the map's folder: "../tiles/a.json" in "maps/m.json" becomes
      // "tiles/a.json".
      if (!ref["source"].is_string() || !NormalisePath(DirOf(mapPath_) + ref["source"].get<std::string>(), src)) {
        Error(where, "bad tileset source");
        return;
      }
      auto text = assets::Read(src);
      if (!text) {
        Error(where, "tileset " + src + " not found");
        return;
      }
      std::string perr;
      if (!ParseJson(*text, body, perr)) {
        Error(where, src + ": " + perr);
        return;
      }
      // From here on, errors name the tileset file and not its place in the map's list.
      ts.where = src;
    }
    if (body.contains("image")) Error(ts.where, "tilesets of one image are not read: use one image per tile, with properties");
    if (auto t = body.find("tiles"); t != body.end() && t->is_array()) {
      for (auto& tile : *t) {
        int id = tile.value("id", -1);
        Props p = ReadProps(tile);
        TileDef d;
        // `sprite` wins over `tile` when a tile has both.
        if (auto s = p.find("sprite"); s != p.end() && s->second.value.is_string()) {
          d.tile = Json{{"sprite", s->second.value}};
          d.hasLook = true;
        } else if (auto n = p.find("tile"); n != p.end() && n->second.value.is_string()) {
          d.tile = n->second.value;
          d.hasLook = true;
        }
        // A tile without an id got -1 above and is skipped.
        if (id >= 0) ts.tiles[id] = d;
      }
    }
    tilesets_.push_back(std::move(ts));
  }

  // The owner is the tileset with the highest firstGid not above `gid`, whatever the order of the
  // list: with first ids 1 and 101, number 105 is local tile 4 of the second. On a null result,
  // `set` tells the caller whether the number is in no tileset or the tileset just lacks that
  // tile. `localId` is written only when a set is found.
  const TileDef* FindTile(uint32_t gid, int& localId, const Tileset*& set) const {
    set = nullptr;
    for (auto& ts : tilesets_)
      if (static_cast<int>(gid) >= ts.firstGid && (!set || ts.firstGid > set->firstGid)) set = &ts;
    if (!set) return nullptr;
    localId = static_cast<int>(gid) - set->firstGid;
    auto it = set->tiles.find(localId);
    return it == set->tiles.end() ? nullptr : &it->second;
  }

  // Groups are walked recursively but add no object of their own; their names appear just in error
  // messages. ParseJson()'s nesting limit also bounds this recursion.
  void ReadLayers(const Json& layers, const std::string& prefix) {
    for (size_t i = 0; i < layers.size(); ++i) {
      const Json& l = layers[i];
      std::string name = l.value("name", std::string());
      std::string where = "layer '" + prefix + name + "'";
      std::string type = l.value("type", std::string());
      if (type == "tilelayer") ReadTileLayer(l, name, where);
      else if (type == "objectgroup") ReadObjectLayer(l, where);
      else if (type == "group" && l.contains("layers") && l["layers"].is_array()) ReadLayers(l["layers"], prefix + name + "/");
      else if (type != "imagelayer") Error(where, "unknown layer type '" + type + "'");
      else Error(where, "image layers are not read: draw with tiles or objects");
    }
  }

  // Calls fn(cellX, cellY, gid) for every non-empty cell of a tile layer.
  template <typename Fn>
  void ForCells(const Json& l, const std::string& where, Fn fn) {
    // Handles one rectangle of cells whose top-left corner is at column x0, row y0 of the map.
    auto grid = [&](const Json& data, int x0, int y0, int w, int h) {
      std::vector<uint32_t> gids;
      if (data.is_array()) {
        // An entry that is not an integer counts as an empty cell, so it still keeps its place in
        // the count and in the grid.
        for (auto& g : data) gids.push_back(g.is_number_unsigned() || g.is_number_integer() ? g.get<uint32_t>() : 0);
      } else {
        Error(where, "tile data must be a list of numbers (save with the tile layer format CSV)");
        return;
      }
      // Cells are addressed by r * w + c, so a wrong count would shift rows or read past the end;
      // the whole block is refused. The product is taken in 64 bits to avoid int overflow.
      if (w < 0 || h < 0 || static_cast<long long>(gids.size()) != static_cast<long long>(w) * h) {
        Error(where, "tile data has " + std::to_string(gids.size()) + " cells, not " + std::to_string(w * h));
        return;
      }
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
          uint32_t gid = gids[static_cast<size_t>(r * w + c)] & kGidMask;
          // Rows run downwards in the map and upwards in the room: with height 10 and cellBottom
          // 0, row 0 becomes y 9 and row 9 becomes y 0.
          if (gid) fn(cellLeft_ + x0 + c, cellBottom_ + height_ - 1 - (y0 + r), gid);
        }
    };
    if (l.contains("encoding") && l["encoding"] != "csv") {
      Error(where, "encoded tile data is not read (save with the tile layer format CSV)");
      return;
    }
    // Infinite maps store their cells in chunks, each with its own offset and size; other maps
    // keep one block in the layer, which defaults to the map's size.
    if (auto ch = l.find("chunks"); ch != l.end() && ch->is_array()) {
      for (auto& c : *ch)
        grid(c.value("data", Json()), c.value("x", 0), c.value("y", 0), c.value("width", 0), c.value("height", 0));
    } else {
      grid(l.value("data", Json()), l.value("x", 0), l.value("y", 0), l.value("width", width_), l.value("height", height_));
    }
  }

  void ReadTileLayer(const Json& l, const std::string& name, const std::string& where) {
    Props p = ReadProps(l);
    // Only the JSON value true counts; the text "true" leaves this an ordinary tile layer.
    bool blocked = p.count("blocked") && p["blocked"].value == true;
    if (blocked) {
      // For a blocked layer it matters just that a cell is filled. Its tile is not looked up, so
      // it needs no sprite and may be in no tileset.
      std::set<std::pair<int, int>> cells;
      ForCells(l, where, [&](int x, int y, uint32_t) { cells.insert({x, y}); });
      std::string layer = "Obstacle";
      if (auto it = p.find("physicsLayer"); it != p.end() && it->second.value.is_string())
        layer = it->second.value.get<std::string>();
      result_.objects.push_back(BlockedObject(name.empty() ? "Blocked" : name, cells, layer));
      return;
    }
    Json comp = {{"type", "Tilemap"}};
    // Layer properties become fields of the Tilemap component under their own names. The cells are
    // stored after this loop, so they replace a property called "cells".
    for (auto& [k, v] : p) comp[k] = v.value;
    Json cells = Json::array();
    // Every unusable cell gets its own error and is skipped; the rest of the layer is still built.
    ForCells(l, where, [&](int x, int y, uint32_t gid) {
      int local = 0;
      const Tileset* set = nullptr;
      const TileDef* d = FindTile(gid, local, set);
      if (!d || !d->hasLook) {
        Error(where + ", cell (" + std::to_string(x) + ", " + std::to_string(y) + ")",
              set ? "tile " + std::to_string(local) + " of " + set->where + " has no `sprite` or `tile` property"
                  : "tile " + std::to_string(gid) + " is in no tileset");
        return;
      }
      cells.push_back({{"cell", {x, y}}, {"tile", d->tile}});
    });
    comp["cells"] = cells;
    if (name.empty()) Error(where, "a tile layer needs a name (it names the layer's object)");
    // The half-tile shift puts the object's origin on the lower-left corner of cell (0, 0), in
    // line with ToRoom().
    result_.objects.push_back({{"name", name.empty() ? "Tiles" : name},
                               {"position", {-kTile / 2, -kTile / 2}},
                               {"components", Json::array({comp})}});
  }

  // Blocked cells as few boxes: runs along rows, stacked where rows repeat.
  static Json BlockedObject(const std::string& name, const std::set<std::pair<int, int>>& cells,
                            const std::string& layer) {
    // A box in cells, with both ends included.
    struct Run { int x0, x1, y0, y1; };
    std::map<int, std::vector<std::pair<int, int>>> rows;  // y -> runs [x0, x1]
    std::map<int, std::set<int>> byRow;
    // Regrouping by row gives each row its x values in rising order, which the run search below
    // depends on.
    for (auto& [x, y] : cells) byRow[y].insert(x);
    for (auto& [y, xs] : byRow) {
      int start = 0, prev = 0;
      bool open = false;
      for (int x : xs) {
        // Neighbouring cells extend the open run, and a gap closes it: x values 0, 1, 2, 5 give
        // the runs [0, 2] and [5, 5].
        if (open && x == prev + 1) {
          prev = x;
          continue;
        }
        if (open) rows[y].push_back({start, prev});
        start = prev = x;
        open = true;
      }
      if (open) rows[y].push_back({start, prev});
    }
    // `live` holds the boxes that reach the row handled last and may still grow; `done` holds
    // those that cannot.
    std::vector<Run> done, live;
    for (auto& [y, runs] : rows) {
      std::vector<Run> next;
      for (auto& [x0, x1] : runs) {
        bool grown = false;
        // A box grows only when the run has exactly its width and the box ends on the row just
        // below. `rows` has no entry for empty rows, so without the y1 test a box could jump over
        // a gap.
        for (auto& r : live)
          if (r.x0 == x0 && r.x1 == x1 && r.y1 == y - 1) {
            r.y1 = y;
            next.push_back(r);
            // The reversed range marks the box as moved to `next`: it matches no other run and is
            // not added to `done` below.
            r.x0 = 1;
            r.x1 = 0;  // taken
            grown = true;
            break;
          }
        if (!grown) next.push_back({x0, x1, y, y});
      }
      for (auto& r : live)
        if (r.x0 <= r.x1) done.push_back(r);
      live = next;
    }
    // Boxes that reach the topmost filled row were never closed by a later one.
    for (auto& r : live) done.push_back(r);
    Json children = Json::array();
    for (size_t i = 0; i < done.size(); ++i) {
      const Run& r = done[i];
      // Cells 0 to 2 across and 0 to 1 up give a box of 54 x 36 centred at (18, 9). The centre
      // needs no half-tile shift because cell centres are multiples of kTile.
      float w = (r.x1 - r.x0 + 1) * kTile, h = (r.y1 - r.y0 + 1) * kTile;
      children.push_back({{"name", "Box" + std::to_string(i)},
                          {"layer", layer},
                          {"position", {(r.x0 + r.x1) * kTile / 2, (r.y0 + r.y1) * kTile / 2}},
                          {"components", Json::array({{{"type", "BoxCollider2D"}, {"size", {w, h}}}})}});
    }
    return {{"name", name}, {"children", children}};
  }

  void ReadObjectLayer(const Json& l, const std::string& where) {
    auto objs = l.find("objects");
    if (objs == l.end() || !objs->is_array()) return;
    for (auto& o : *objs) {
      MapObject m;
      m.id = o.value("id", 0);
      m.name = o.value("name", std::string());
      m.where = where + ", object " + std::to_string(m.id) + (m.name.empty() ? "" : " '" + m.name + "'");
      m.props = ReadProps(o);
      // A `prefab` property comes first, then the object's type, then its class. An empty result
      // means a plain object without a prefab.
      if (auto it = m.props.find("prefab"); it != m.props.end() && it->second.value.is_string())
        m.prefab = it->second.value.get<std::string>();
      else m.prefab = o.value("type", o.value("class", std::string()));
      // Properties with a meaning of their own are erased once read, or FinishObjects() would
      // treat them as prefab overrides.
      m.props.erase("prefab");
      if (m.name.empty()) Error(m.where, "an object needs a name (it names the scene object)");
      if (o.contains("gid")) Error(m.where, "tile objects are not read: use a point or a rectangle");
      if (o.value("rotation", 0.0) != 0.0) Error(m.where, "rotated objects are not read");
      float x = o.value("x", 0.0f), y = o.value("y", 0.0f);
      // Tiled places a rectangle by its top-left corner, while the scene object goes to its
      // centre: x 18 with width 36 becomes 36. This is still in map pixels, y down.
      if (!o.value("point", false)) {
        x += o.value("width", 0.0f) / 2;
        y += o.value("height", 0.0f) / 2;
      }
      m.pos = ToRoom(x, y);
      if (auto it = m.props.find("z"); it != m.props.end()) {
        if (it->second.value.is_number()) {
          m.z = it->second.value.get<float>();
          m.hasZ = true;
        } else {
          Error(m.where, "`z` must be a number");
        }
        m.props.erase(it);
      }
      if (auto it = m.props.find("parent"); it != m.props.end()) {
        // The property has to be of Tiled's object type; a plain number is refused even if it
        // matches an id.
        if (it->second.type == "object" && it->second.value.is_number()) m.parentId = it->second.value.get<int>();
        else Error(m.where, "`parent` must be an object property");
        m.props.erase(it);
      }
      if (auto it = m.props.find("slot"); it != m.props.end()) {
        if (it->second.value.is_string()) {
          m.slot = it->second.value.get<std::string>();
          m.hasSlot = true;
        } else {
          Error(m.where, "`slot` must be a child path");
        }
        m.props.erase(it);
      }
      if (!m.prefab.empty()) {
        std::string file = "prefabs/" + m.prefab + ".json";
        if (auto text = assets::Read(file)) {
          std::string perr;  // the scene loader reports a broken prefab with line and column
          // With a null prefabJson the object stays in the map, but has no parameters, slots or
          // default z to offer.
          if (!ParseJson(*text, m.prefabJson, perr) || !m.prefabJson.is_object()) m.prefabJson = Json();
        } else {
          Error(m.where, "prefab '" + m.prefab + "' not found (" + file + ")");
        }
      }
      objects_.push_back(std::move(m));
    }
  }

  // Returns a pointer into objects_, valid because the list no longer grows once the layers are
  // read. Null when the id is unknown.
  MapObject* ById(int id) {
    for (auto& m : objects_)
      if (m.id == id) return &m;
    return nullptr;
  }

  // Sum of the positions along a child path inside a prefab (or group) file.
  static bool SlotOffset(const Json& prefab, const std::string& slot, Vec2& off) {
    // Follows one child name per path segment and adds up positions: for "Lid/Hook" with Lid at
    // (0, 10) and Hook at (5, 2) the offset is (5, 12). The prefab's own position is not counted,
    // a child without one adds nothing, and an empty slot gives zero.
    off = {0, 0};
    const Json* cur = &prefab;
    size_t start = 0;
    while (!slot.empty() && start <= slot.size()) {
      size_t slash = slot.find('/', start);
      std::string seg = slot.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      const Json* next = nullptr;
      if (auto ch = cur->find("children"); ch != cur->end() && ch->is_array())
        for (auto& c : *ch)
          if (c.value("name", std::string()) == seg) next = &c;
      if (!next) return false;
      if (auto p = next->find("position"); p != next->end() && p->is_array() && p->size() >= 2)
        off = off + Vec2{(*p)[0].get<float>(), (*p)[1].get<float>()};
      cur = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return true;
  }

  // Where a child of `m` lands: m's slot object, and that object's room position.
  bool ContainerOf(MapObject& parent, const MapObject& child, std::string& slot, Vec2& at) {
    // The child's own `slot` wins; otherwise the parent's prefab may name a default place in
    // "contents". With neither, the child goes directly under the parent.
    slot = child.hasSlot ? child.slot
                         : (parent.prefabJson.is_object() ? parent.prefabJson.value("contents", std::string()) : "");
    Vec2 off;
    if (!slot.empty() && !(parent.prefabJson.is_object() && SlotOffset(parent.prefabJson, slot, off))) {
      Error(child.where, "the parent '" + parent.name + "' has no child '" + slot + "' to hold it");
      return false;
    }
    at = parent.pos + off;
    return true;
  }

  // Path below the room, parents first (their paths are set before their children's).
  bool ResolvePath(MapObject& m, int depth) {
    // Once set, the path is final, so a shared parent is worked out a single time.
    if (m.resolved) return true;
    // A circle of parents would recurse forever; the limit ends it, and also caps an honest chain
    // at 16 ancestors.
    if (depth > 16) {
      Error(m.where, "`parent` links go round in a circle");
      return false;
    }
    if (!m.parentId) {
      m.path = m.name;
    } else {
      MapObject* p = ById(m.parentId);
      if (!p) {
        Error(m.where, "`parent` names object " + std::to_string(m.parentId) + ", which is not in this map");
        return false;
      }
      if (!ResolvePath(*p, depth + 1)) return false;
      std::string slot;
      Vec2 at;
      if (!ContainerOf(*p, m, slot, at)) return false;
      // A coin in slot "Lid" of "Chest" gets "Chest/Lid/Coin", the place where Entry() will nest
      // it.
      m.path = p->path + "/" + (slot.empty() ? "" : slot + "/") + m.name;
    }
    m.resolved = true;
    return true;
  }

  // Turns one override value into scene data, by its Tiled type.
  bool Value(const MapObject& m, const std::string& key, const Prop& p, Json& out) {
    if (p.type == "object") {
      int id = p.value.is_number() ? p.value.get<int>() : 0;
      MapObject* t = id ? ById(id) : nullptr;
      // Id 0 is an object property left unset and becomes null, an empty reference.
      if (!id) {
        out = nullptr;
        return true;
      }
      if (!t || !ResolvePath(*t, 0)) {
        Error(m.where, "property '" + key + "' names object " + std::to_string(id) + ", which is not in this map");
        return false;
      }
      // The room's path goes in front, so the reference does not depend on where the object
      // holding it sits.
      out = roomPath_ + "/" + t->path;
      return true;
    }
    if (p.type == "color" && p.value.is_string()) {  // Tiled writes #AARRGGBB
      std::string s = p.value.get<std::string>();
      // Moves alpha to the end, as scene colours are #RRGGBBAA: "#80FF0000" becomes "#FF000080".
      // Text of any other length passes unchanged.
      out = s.size() == 9 ? "#" + s.substr(3) + s.substr(1, 2) : s;
      return true;
    }
    if (p.value.is_string()) {
      const std::string& s = p.value.get_ref<const std::string&>();
      // Lets a text property carry a list or a record. Other text, including "12" or "true", stays
      // text.
      if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
        std::string why;
        if (ParseJson(s, out, why)) return true;
        Error(m.where, "property '" + key + "' starts like JSON but is not: " + why);
        return false;
      }
    }
    out = p.value;
    return true;
  }

  // Writes `value` at target "[Child/Path:]Component.field[.sub]" (or "[Path:]active") into `set`.
  bool Apply(const MapObject& m, const std::string& key, const std::string& target, const Json& value, Json& set) {
    // `set` is keyed by child path, with "" for the object itself. "Lid:Door.isOpen" ends up as
    // set["Lid"]["components"]["Door"]["isOpen"].
    std::string obj, rest = target;
    if (size_t colon = target.find(':'); colon != std::string::npos) {
      obj = target.substr(0, colon);
      rest = target.substr(colon + 1);
    }
    Json& o = set[obj];
    // These belong to the object and not to a component, so they are written without a component
    // name.
    static const std::set<std::string> kObjectKeys = {"active", "layer", "tag", "position", "scale", "rotation"};
    if (kObjectKeys.count(rest)) {
      o[rest] = value;
      return true;
    }
    size_t dot = rest.find('.');
    // Both a component and a field are needed. The message lists the prefab's parameters, since a
    // misspelt parameter name also ends up here.
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) {
      std::string known;
      if (m.prefabJson.is_object() && m.prefabJson.contains("params"))
        for (auto it = m.prefabJson["params"].begin(); it != m.prefabJson["params"].end(); ++it)
          known += (known.empty() ? "" : ", ") + it.key();
      Error(m.where, "property '" + key + "' is no parameter of prefab '" + m.prefab + "'" +
                         (known.empty() ? "" : " (it has " + known + ")") +
                         " and no \"Component.field\" target");
      return false;
    }
    Json* at = &o["components"][rest.substr(0, dot)];
    rest = rest.substr(dot + 1);
    // Each further dot goes one record deeper, creating it when absent: "Door.lock.code" writes
    // code inside lock inside Door. The last name is left for the assignment that follows.
    for (size_t d; (d = rest.find('.')) != std::string::npos; rest = rest.substr(d + 1)) at = &(*at)[rest.substr(0, d)];
    (*at)[rest] = value;
    return true;
  }

  // A parameter's value through its "as" form: "split" (comma list), "split:KEY"
  // (a list of {KEY: item}), "digits" ("275" -> [2, 7, 5]), or a "template"
  // whose "$" strings take the value.
  static Json Shape(const Json& spec, const Json& value) {
    // A bare string or list is just the target, so the value goes through as it is.
    if (!spec.is_object()) return value;
    std::string as = spec.value("as", std::string());
    if (as == "digits" && (value.is_string() || value.is_number_integer())) {
      Json list = Json::array();
      // Characters other than digits are dropped, so "2-7-5" also gives [2, 7, 5].
      for (char c : value.is_string() ? value.get<std::string>() : std::to_string(value.get<long long>()))
        if (c >= '0' && c <= '9') list.push_back(c - '0');
      return list;
    }
    if (as.rfind("split", 0) == 0 && value.is_string()) {
      // "split:" is six characters long, so anything after it is the key; plain "split" leaves the
      // key empty.
      std::string key = as.size() > 6 ? as.substr(6) : "";
      Json list = Json::array();
      std::string s = value.get<std::string>();
      size_t start = 0;
      while (start <= s.size()) {
        size_t comma = s.find(',', start);
        std::string item = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Items lose their outer spaces and empty ones are dropped: "a, ,b" gives ["a", "b"], or
        // [{"id": "a"}, {"id": "b"}] with the key "id".
        size_t a = item.find_first_not_of(' '), b = item.find_last_not_of(' ');
        item = a == std::string::npos ? "" : item.substr(a, b - a + 1);
        if (!item.empty()) list.push_back(key.empty() ? Json(item) : Json{{key, item}});
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      return list;
    }
    if (spec.contains("template")) {
      std::function<Json(const Json&)> fill = [&](const Json& t) -> Json {
        // The whole string has to be "$"; "$5" is kept as text. The value goes in with its own
        // JSON kind, so a number stays a number.
        if (t.is_string() && t.get<std::string>() == "$") return value;
        if (t.is_array() || t.is_object()) {
          Json c = t;
          for (auto it = c.begin(); it != c.end(); ++it) *it = fill(*it);
          return c;
        }
        return t;
      };
      return fill(spec["template"]);
    }
    // Also reached when the value does not suit the form, for example a list given to "split".
    return value;
  }

  static std::vector<std::string> Targets(const Json& spec) {
    // The conditional produces a temporary Json, which this const reference keeps alive to the end
    // of the function.
    const Json& to = spec.is_object() ? spec.value("to", Json()) : spec;
    std::vector<std::string> out;
    if (to.is_string()) out.push_back(to.get<std::string>());
    else if (to.is_array())
      for (auto& t : to)
        if (t.is_string()) out.push_back(t.get<std::string>());
    return out;
  }

  void FinishObjects() {
    // All paths are settled first, as a property of an early object may refer to a later one.
    for (auto& m : objects_) ResolvePath(m, 0);
    // Each object's own entry; Entry() then nests the children.
    for (auto& m : objects_) {
      Json e = Json::object();
      if (!m.prefab.empty()) e["prefab"] = m.prefab;
      e["name"] = m.name.empty() ? "?" : m.name;
      Json set = Json::object();
      for (auto& [key, prop] : m.props) {
        Json value;
        // A property that cannot be read has already reported its error; the others still apply.
        if (!Value(m, key, prop, value)) continue;
        const Json* spec = nullptr;
        if (m.prefabJson.is_object())
          if (auto ps = m.prefabJson.find("params"); ps != m.prefabJson.end() && ps->contains(key)) spec = &(*ps)[key];
        // A declared parameter takes precedence over reading the name as a direct
        // "Component.field" target. If two properties write the same field, the one later by name
        // wins.
        if (spec) {
          Json shaped = Shape(*spec, value);
          for (auto& t : Targets(*spec)) Apply(m, key, t, shaped, set);
        } else if (m.prefab.empty()) {
          Error(m.where, "property '" + key + "' on an object that names no prefab");
        } else {
          Apply(m, key, key, value, set);
        }
      }
      if (!set.empty()) e["set"] = set;
      m.entry = e;
    }
    // Starts only once every entry is built, because Entry() copies the entries of the children.
    // Objects with a parent come in through it and are not added here.
    for (auto& m : objects_)
      if (m.resolved && !m.parentId) result_.objects.push_back(Entry(m, 0));
  }

  // An object's entry with its children (the objects whose parent it is, in map order).
  Json Entry(const MapObject& m, int depth) {
    Json e = m.entry;
    Vec2 at = {0, 0};
    if (m.parentId) {
      std::string slot;
      // Neither the lookup nor the slot can fail: the object is resolved, so ResolvePath() already
      // succeeded with both.
      ContainerOf(*ById(m.parentId), m, slot, at);
    }
    // The map gives room positions, the scene wants them relative to the container. A parent at
    // (100, 50) with a slot offset of (0, 12) turns a child at (110, 70) into (10, 8).
    Vec2 local = m.pos - at;
    // Without a `z` property the prefab's own third position number is carried over, as this entry
    // writes a position of its own. A z of 0 is written as just two numbers.
    float z = m.hasZ ? m.z : 0;
    if (!m.hasZ && m.prefabJson.is_object())
      if (auto p = m.prefabJson.find("position"); p != m.prefabJson.end() && p->is_array() && p->size() >= 3)
        z = (*p)[2].get<float>();
    e["position"] = z != 0 ? Json{local.x, local.y, z} : Json{local.x, local.y};
    if (depth > 16) return e;
    for (auto& c : objects_) {
      if (c.parentId != m.id || !c.resolved) continue;
      std::string slot;
      Vec2 cat;
      // ContainerOf() takes a non-const parent but only reads it, so the cast changes nothing.
      if (!ContainerOf(const_cast<MapObject&>(m), c, slot, cat)) continue;
      Json ce = Entry(c, depth + 1);
      // Direct children go under "children"; those for a child object inside the prefab go under
      // "into", keyed by its path.
      if (slot.empty()) e["children"].push_back(ce);
      else e["into"][slot].push_back(ce);
    }
    return e;
  }

  std::string mapPath_, roomPath_;
  TiledMapResult result_;
  int width_ = 0, height_ = 0, cellLeft_ = 0, cellBottom_ = 0;
  // Pointers into this list and the next are handed out by FindTile() and ById(), so neither may
  // grow while such a pointer is in use.
  std::vector<Tileset> tilesets_;
  std::vector<MapObject> objects_;
};

}  // namespace

// `mapPath` is not opened here; it labels the errors and locates external tilesets. `roomPath` is
// put in front of object references.
TiledMapResult TiledMapObjectsFromText(const std::string& text, const std::string& mapPath,
                                       const std::string& roomPath) {
  return Reader(mapPath, roomPath).Run(text);
}

// A map that cannot be read comes back as a result with one error, so callers handle it like any
// other bad map.
TiledMapResult TiledMapObjects(const std::string& mapPath, const std::string& roomPath) {
  auto text = assets::Read(mapPath);
  if (!text) {
    TiledMapResult r;
    r.errors.push_back(mapPath + ": map not found");
    return r;
  }
  return TiledMapObjectsFromText(*text, mapPath, roomPath);
}

}  // namespace rt
