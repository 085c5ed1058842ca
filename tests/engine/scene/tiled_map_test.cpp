// Reading Tiled maps into scene object entries: cells and positions, blocked
// boxes, prefab parameters, nesting, and the errors a bad map gets.
#include "engine/scene/tiled_map.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/loc/memory_assets.h"

namespace rt {
namespace {

// A 3 x 2 map whose lower-left tile is room cell (-1, -1).
Json BaseMap() {
  // The grid is 54 x 36 pixels. `firstgid` is 1, so a layer value n means tile n - 1 of the
  // tileset, and 0 means an empty cell. The tileset's `source` is relative to the map's own
  // folder, which makes it maps/tilesets/t.tsj. `layers` starts empty; each test pushes what it
  // needs.
  return Json::parse(R"({
    "type": "map", "orientation": "orthogonal", "width": 3, "height": 2, "tilewidth": 18, "tileheight": 18,
    "properties": [{"name": "cellLeft", "type": "int", "value": -1},
                   {"name": "cellBottom", "type": "int", "value": -1}],
    "tilesets": [{"firstgid": 1, "source": "tilesets/t.tsj"}],
    "layers": []})");
}

// One tile for each kind of look: tile 0 names a sprite, tile 1 names a tile asset, tile 2 has
// neither. Tile 2 is an error in a drawn layer but is accepted in a blocked layer, where nothing
// is drawn.
constexpr const char* kTileset = R"({"type": "tileset", "tilewidth": 18, "tileheight": 18, "tiles": [
  {"id": 0, "image": "a.png", "properties": [{"name": "sprite", "type": "string", "value": "art/t#floor/a"}]},
  {"id": 1, "image": "w.png", "properties": [{"name": "tile", "type": "string", "value": "tiles/wall"}]},
  {"id": 2, "image": "n.png"}]})";

// A parameter's target is `Child:Component.field`, or `Component.field` for the prefab's root.
// `save` writes one value to two fields; `split:key` and `digits` turn a string into an array;
// `template` puts the path of the object referred to in place of `$`. Lid at (0, -9) plus Inside
// at (2, 1) puts the contents at (2, -8) from the root, which the nesting test relies on.
constexpr const char* kBox = R"({"name": "Box", "contents": "Lid/Inside",
  "params": {"pic": "Picture:SpriteRenderer.sprite", "save": ["Box.saver.SaveName", "Box.other"],
             "lines": {"to": "Talk.pieces", "as": "split:key"},
             "code": {"to": "Lock.code", "as": "digits"},
             "opens": {"to": "Box.onPush", "template": [{"target": "$", "method": "PopOn"}]}},
  "position": [0, 0, -1],
  "children": [{"name": "Picture"}, {"name": "Lid", "position": [0, -9], "children": [{"name": "Inside", "position": [2, 1]}]}]})";

// Holds the tileset and the prefabs in memory, so no test here depends on files on disk. The
// static helpers build Tiled's JSON shapes, and Read turns a finished map into scene entries.
class TiledMapTest : public ::testing::Test {
 protected:
  // The keys must match the paths the reader works out: a tileset beside the map, and
  // prefabs/<Name>.json for an object whose type is <Name>.
  void SetUp() override {
    files.Put("maps/tilesets/t.tsj", kTileset);
    files.Put("prefabs/Box.json", kBox);
    files.Put("prefabs/Plain.json", R"({"name": "Plain"})");
  }
  // The map goes through its text form, so the parser is tested along with the reader.
  // "maps/room.tmj" is the name errors start with, and "Stage/Room1" is the scene path put before
  // object references.
  TiledMapResult Read(const Json& map) { return TiledMapObjectsFromText(map.dump(), "maps/room.tmj", "Stage/Room1"); }
  // `type` is the prefab's name, and an empty one makes a plain group. `x` and `y` are map pixels
  // from the upper-left corner with y pointing down, unlike the room positions the reader returns.
  static Json Obj(int id, const std::string& name, const std::string& type, float x, float y, Json props = Json::array()) {
    return {{"id", id}, {"name", name}, {"type", type}, {"x", x}, {"y", y}, {"point", true}, {"properties", props}};
  }
  // For a property of type "object" the value is the id of another object in the same map, not its
  // name.
  static Json Prop(const std::string& name, const std::string& type, Json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
  }
  static Json Things(Json objects) {
    Json m = BaseMap();
    m["layers"].push_back({{"type", "objectgroup"}, {"name", "Things"}, {"objects", objects}});
    return m;
  }
  test::MemoryAssets files;
};

TEST_F(TiledMapTest, TileLayersBecomeTilemapsInRoomCells) {
  Json m = BaseMap();
  // Rows top first: the top row is room cell y 0, the bottom row y -1. Flip bits are ignored.
  m["layers"].push_back({{"type", "tilelayer"}, {"name", "Floor"}, {"width", 3}, {"height", 2},
                         {"properties", {Prop("sortingOrder", "int", -20)}},
                         {"data", {1, 0, 2, 0, 0, 0x80000001u}}});
  auto r = Read(m);
  // The streamed `r.errors[0]` is evaluated only when the assertion fails, so an empty list is not
  // indexed here.
  ASSERT_TRUE(r.errors.empty()) << r.errors[0];
  ASSERT_EQ(r.objects.size(), 1u);
  const Json& floor = r.objects[0];
  EXPECT_EQ(floor["name"], "Floor");
  // Half a tile down and left, so that cell (0, 0) is centred on the room's origin: cell x covers
  // 18x - 9 to 18x + 9.
  EXPECT_EQ(floor["position"], Json({-9, -9}));
  const Json& tm = floor["components"][0];
  EXPECT_EQ(tm["type"], "Tilemap");
  EXPECT_EQ(tm["sortingOrder"], -20);
  // Cells come row by row from the top with the empty ones left out. The last value, 0x80000001,
  // loses its top bit and becomes 1, so it gives tile 0 at column -1 + 2 = 1 of the bottom row.
  EXPECT_EQ(tm["cells"], Json::parse(R"([
    {"cell": [-1, 0], "tile": {"sprite": "art/t#floor/a"}},
    {"cell": [1, 0], "tile": "tiles/wall"},
    {"cell": [1, -1], "tile": {"sprite": "art/t#floor/a"}}])"));
}

TEST_F(TiledMapTest, BlockedCellsBecomeFewObstacleBoxes) {
  Json m = BaseMap();
  // The lower-left cell stays (-1, -1), so the larger map covers x -1..2 and y -1..1. The layer's
  // own width and height must match these numbers.
  m["width"] = 4;
  m["height"] = 3;
  // An L: the left column (3 high) and the bottom row.
  m["layers"].push_back({{"type", "tilelayer"}, {"name", "Blocked"}, {"width", 4}, {"height", 3},
                         {"properties", {Prop("blocked", "bool", true)}},
                         {"data", {3, 0, 0, 0, 3, 0, 0, 0, 3, 3, 3, 3}}});
  auto r = Read(m);
  ASSERT_TRUE(r.errors.empty()) << r.errors[0];
  ASSERT_EQ(r.objects.size(), 1u);
  const Json& kids = r.objects[0]["children"];
  float area = 0;
  for (auto& k : kids) {
    EXPECT_EQ(k["layer"], "Obstacle");
    area += k["components"][0]["size"][0].get<float>() * k["components"][0]["size"][1].get<float>();
  }
  // Six cells of 324 square pixels make 1944. These small whole numbers are exact in a float, so
  // no tolerance is needed.
  EXPECT_EQ(area, 6 * 18 * 18);   // every blocked cell once, no overlap
  EXPECT_EQ(kids.size(), 2u);     // the column's two cells are one box
  // The bottom row (room y -1, x -1..2) is one box centred on its middle.
  bool bottom = false;
  // The boxes are searched because their order is not part of what is tested. Cells -1 to 2 have
  // centres from -18 to 36, so the middle is x = 9, and row -1 lies at y = -18; four tiles make
  // the width of 72.
  for (auto& k : kids)
    bottom = bottom || (k["position"] == Json({9, -18}) && k["components"][0]["size"] == Json({72, 18}));
  EXPECT_TRUE(bottom) << kids.dump();
}

TEST_F(TiledMapTest, ObjectsArePrefabInstancesWithParameters) {
  // Three kinds of property meet here: declared parameters such as `pic`, a child's own state as
  // `Lid:active`, and a direct component field as `Box.size`, which the prefab does not list.
  // `opens` refers to object 2, which comes later in the list, so references cannot depend on the
  // order of objects.
  Json m = Things({Obj(1, "Crate", "Box", 27, 18,
                       {Prop("pic", "string", "art/x#a/b"), Prop("save", "string", "Crate.Open"),
                        Prop("lines", "string", "hint1, hint2"), Prop("code", "string", "275"),
                        Prop("opens", "object", 2), Prop("Lid:active", "bool", false),
                        Prop("Box.size", "string", "[36, 18]")}),
                   Obj(2, "Pop", "Plain", 0, 36)});
  auto r = Read(m);
  ASSERT_TRUE(r.errors.empty()) << r.errors[0];
  ASSERT_EQ(r.objects.size(), 2u);
  const Json& e = r.objects[0];
  EXPECT_EQ(e["prefab"], "Box");
  EXPECT_EQ(e["name"], "Crate");
  // Map pixel (27, 18) of a 2-row map with its lower-left cell at (-1, -1): room (0, -9); the prefab's z stays.
  EXPECT_EQ(e["position"], Json({0, -9, -1}));
  // Overrides are grouped by the child's path inside the prefab, and the empty path is the
  // prefab's root.
  const Json& root = e["set"][""]["components"];
  EXPECT_EQ(root["Box"]["saver"]["SaveName"], "Crate.Open");
  EXPECT_EQ(root["Box"]["other"], "Crate.Open");
  EXPECT_EQ(root["Box"]["size"], Json({36, 18}));
  // The template's `$` became the full scene path of object 2, while the rest of the template was
  // kept.
  EXPECT_EQ(root["Box"]["onPush"], Json::parse(R"([{"target": "Stage/Room1/Pop", "method": "PopOn"}])"));
  // The text is split at the comma and the space after it is dropped; each piece becomes an object
  // under the key named after `split:`.
  EXPECT_EQ(root["Talk"]["pieces"], Json::parse(R"([{"key": "hint1"}, {"key": "hint2"}])"));
  EXPECT_EQ(root["Lock"]["code"], Json({2, 7, 5}));
  EXPECT_EQ(e["set"]["Picture"]["components"]["SpriteRenderer"]["sprite"], "art/x#a/b");
  // `active` belongs to the child itself, so it lies beside `components` and not inside it.
  EXPECT_EQ(e["set"]["Lid"]["active"], false);
  // Pixel (0, 36) is the map's lower-left corner: x = -27 + 0 and y = 9 - 36 = -27. Plain has no
  // position of its own, so no z is added.
  EXPECT_EQ(r.objects[1]["position"], Json({-27, -27}));
}

TEST_F(TiledMapTest, ParentsHoldChildrenInTheirContents) {
  // Corner has no type and becomes a group. Crate is its child, Key goes to the Crate's default
  // contents, and Tag asks for another place with `slot`. Ref points at the deeply nested Key to
  // check the path made for it.
  Json m = Things({Obj(1, "Corner", "", 36, 9),
                   Obj(2, "Crate", "Box", 36, 0, {Prop("parent", "object", 1)}),
                   Obj(3, "Key", "Plain", 38, 8, {Prop("parent", "object", 2)}),
                   Obj(4, "Tag", "Plain", 36, 0, {Prop("parent", "object", 2), Prop("slot", "string", "Lid")}),
                   Obj(5, "Ref", "Box", 0, 0, {Prop("opens", "object", 3)})});
  auto r = Read(m);
  ASSERT_TRUE(r.errors.empty()) << r.errors[0];
  // Only Corner and Ref stay at the top level; the other three are found inside their parents
  // alone.
  ASSERT_EQ(r.objects.size(), 2u);
  const Json& corner = r.objects[0];
  EXPECT_FALSE(corner.contains("prefab"));
  const Json& crate = corner["children"][0];
  EXPECT_EQ(crate["position"], Json({0, 9, -1}));  // below its group, which sits at room (9, 0)
  // Contents "Lid/Inside" lies at (2, -8) in the crate: the key's room point (11, 1) minus (9, 9) minus that.
  EXPECT_EQ(crate["into"]["Lid/Inside"][0]["name"], "Key");
  EXPECT_EQ(crate["into"]["Lid/Inside"][0]["position"], Json({0, 0}));
  // Tag's pixel (36, 0) is room (9, 9), the same point as the crate. Lid lies at (0, -9) in the
  // crate, so the offset from Lid is 0 - (-9) = 9 upwards.
  EXPECT_EQ(crate["into"]["Lid"][0]["position"], Json({0, 9}));
  // The path runs through the group, the instance and the prefab's own children, since Key hangs
  // below Inside once the scene is built.
  EXPECT_EQ(r.objects[1]["set"][""]["components"]["Box"]["onPush"][0]["target"],
            "Stage/Room1/Corner/Crate/Lid/Inside/Key");
}

TEST_F(TiledMapTest, FaultsNameTheMapAndThePlace) {
  // `edit` spoils a good map in one way; `message` is the part of the error that must appear,
  // without the map's name.
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    const char* message;
  };
  // The inner lambda copies `objects`, because it is called from the loop long after the outer
  // call has returned.
  auto things = [](Json objects) { return [objects](Json& m) {
    m["layers"].push_back({{"type", "objectgroup"}, {"name", "Things"}, {"objects", objects}});
  }; };
  const Case cases[] = {
      {"a tile without a look", [](Json& m) {
         // Layer value 3 is tile 3 - 1 = 2, the one without a look, and the first value in the
         // list is cell (-1, 0).
         m["layers"].push_back({{"type", "tilelayer"}, {"name", "Floor"}, {"width", 3}, {"height", 2},
                                {"data", {3, 0, 0, 0, 0, 0}}});
       }, "layer 'Floor', cell (-1, 0): tile 2 of maps/tilesets/t.tsj has no `sprite` or `tile` property"},
      {"a missing tileset", [](Json& m) { m["tilesets"][0]["source"] = "tilesets/none.tsj"; },
       "tileset maps/tilesets/none.tsj not found"},
      {"a short data list", [](Json& m) {
         // The layer claims 3 x 2 = 6 cells but lists one.
         m["layers"].push_back({{"type", "tilelayer"}, {"name", "Floor"}, {"width", 3}, {"height", 2}, {"data", {1}}});
       }, "tile data has 1 cells, not 6"},
      {"compressed data", [](Json& m) {
         m["layers"].push_back({{"type", "tilelayer"}, {"name", "F"}, {"encoding", "base64"}, {"data", "AAAA"}});
       }, "save with the tile layer format CSV"},
      {"wrong tile size", [](Json& m) { m["tilewidth"] = 16; }, "tiles must be 18 x 18"},
      {"an unknown parameter", things({Obj(1, "Crate", "Box", 0, 0, {Prop("colour", "string", "red")})}),
       "object 1 'Crate': property 'colour' is no parameter of prefab 'Box' (it has code, lines, opens, pic, save)"},
      {"a missing prefab", things({Obj(1, "Crate", "Crate", 0, 0)}), "prefab 'Crate' not found (prefabs/Crate.json)"},
      {"a nameless object", things({Obj(1, "", "Box", 0, 0)}), "an object needs a name"},
      {"a parent outside the map", things({Obj(1, "Key", "Plain", 0, 0, {Prop("parent", "object", 9)})}),
       "`parent` names object 9, which is not in this map"},
      {"parents in a circle", things({Obj(1, "A", "Plain", 0, 0, {Prop("parent", "object", 2)}),
                                      Obj(2, "B", "Plain", 0, 0, {Prop("parent", "object", 1)})}),
       "`parent` links go round in a circle"},
      {"a slot the parent lacks", things({Obj(1, "Crate", "Box", 0, 0),
                                          Obj(2, "Key", "Plain", 0, 0, {Prop("parent", "object", 1), Prop("slot", "string", "Drawer")})}),
       "the parent 'Crate' has no child 'Drawer' to hold it"},
      {"bad JSON in a string", things({Obj(1, "Crate", "Box", 0, 0, {Prop("Box.size", "string", "[36,")})}),
       "property 'Box.size' starts like JSON but is not"},
      {"a number past a double in a string", things({Obj(1, "Crate", "Box", 0, 0, {Prop("Box.size", "string", "[1e400, 0]")})}),
       "property 'Box.size' starts like JSON but is not"},
  };
  for (const Case& c : cases) {
    // A fresh map for each case, so one fault cannot show up in the next.
    Json m = BaseMap();
    c.edit(m);
    auto r = Read(m);
    bool found = false;
    // Position 0 is required for the map's name, while the message may stand anywhere after it.
    // Other errors may come along; one match is enough.
    for (auto& e : r.errors) found = found || (e.rfind("maps/room.tmj: ", 0) == 0 && e.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << c.what << ": got " << (r.errors.empty() ? std::string("no error") : r.errors[0]);
  }
  // Values of the wrong kind and runaway nesting are refused, not thrown.
  {
    Json m = BaseMap();
    m["width"] = "ten";
    auto r = Read(m);
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors[0].find("maps/room.tmj: malformed map: "), std::string::npos) << r.errors[0];
    // A malformed map gives no entries at all, not the part read before the fault.
    EXPECT_TRUE(r.objects.empty());
  }
  {
    // The brackets balance, so the text is valid JSON and its depth is what the error must name.
    // It is built as a string to reach the parser directly, without a Json value being made first.
    std::string deep = "{\"type\": \"map\", \"layers\": " + std::string(200, '[') + std::string(200, ']') + "}";
    auto r = TiledMapObjectsFromText(deep, "maps/room.tmj", "R");
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors[0].find("nests deeper than"), std::string::npos) << r.errors[0];
  }
  // This entry point reads the file by its path, so a map that does not exist must also come back
  // as an error in the result.
  EXPECT_FALSE(TiledMapObjects("maps/none.tmj", "R").errors.empty());
  EXPECT_FALSE(TiledMapObjectsFromText("{", "maps/room.tmj", "R").errors.empty());
}

}  // namespace
}  // namespace rt
