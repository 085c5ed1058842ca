// The storeroom roof as the school scene and the field's map lay it out: a
// ladder can stand on the climb tile (a free floor cell the hero can walk to),
// three tiles above it is the roof, the egg is reached from that roof tile and
// not from the ground, and the ladder's reach points from the roof are the
// roof tile. A climb tile in a wall or off the map (the chart's first place,
// (4, 7), lay above the field's top row) makes the roof unreachable for good.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include <string>
#include <vector>

#include "engine/core/files.h"

namespace {

using Json = nlohmann::json;

Json FindPath(const Json& root, const std::string& path) {
  const Json* cur = &root;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const Json* next = nullptr;
    if (cur->contains("children"))
      for (auto& ch : (*cur)["children"])
        if (ch.value("name", "") == part) next = &ch;
    if (!next) return nullptr;
    cur = next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return *cur;
}

const Json* Comp(const Json& o, const std::string& type) {
  for (auto& c : o["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

struct Cell {
  int x, y;
  bool operator==(const Cell& o) const { return x == o.x && y == o.y; }
};

class SchoolRoofSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scene = rt::assets::Read("scenes/StageSchool.json");
    auto map = rt::assets::Read("maps/school_room6.tmj");
    ASSERT_TRUE(scene.has_value());
    ASSERT_TRUE(map.has_value());
    Json s = Json::parse(*scene);
    field = FindPath(s["objects"][0], "Room6");
    ASSERT_FALSE(field.is_null());
    roof = FindPath(field, "Roof");
    ASSERT_FALSE(roof.is_null());
    egg = FindPath(roof, "Nest/Egg");
    ASSERT_FALSE(egg.is_null());
    ladder = FindPath(s["objects"][0], "BuildPools/LadderPool/Ladder");
    ASSERT_FALSE(ladder.is_null());
    Json m = Json::parse(*map);
    width = m["width"];
    height = m["height"];
    for (auto& p : m["properties"]) {
      if (p["name"] == "cellLeft") left = p["value"];
      if (p["name"] == "cellBottom") bottom = p["value"];
    }
    for (auto& l : m["layers"])
      if (l["name"] == "Blocked") blocked = l["data"].get<std::vector<int>>();
    ASSERT_EQ(blocked.size(), static_cast<size_t>(width * height));
  }
  bool OnMap(Cell c) const { return c.x >= left && c.x < left + width && c.y >= bottom && c.y < bottom + height; }
  bool Walkable(Cell c) const {
    if (!OnMap(c)) return false;
    int row = (bottom + height - 1) - c.y;
    return blocked[static_cast<size_t>(row * width + (c.x - left))] == 0;
  }
  // A room-relative position's cell (18-unit cells centred on multiples of 18).
  static Cell CellOf(float x, float y) {
    auto r = [](float v) { return static_cast<int>(v >= 0 ? (v + 9) / 18 : -((-v + 9) / 18)); };
    return {r(x), r(y)};
  }
  Json field, roof, egg, ladder;
  int width = 0, height = 0, left = 0, bottom = 0;
  std::vector<int> blocked;
};

TEST_F(SchoolRoofSceneTest, TheClimbTileIsFreeFloorAndItsGroundReachPointsTooSoTheLadderCanBeClimbed) {
  const Json* c = Comp(roof, "SchoolRooftopPlusBuild");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->value("myRoomInformation", ""), "StageSchool/Room6");
  ASSERT_FALSE((*c)["canclimbPositions"].empty());
  for (auto& t : (*c)["canclimbPositions"]) {
    Cell tile{t[0], t[1]};
    EXPECT_TRUE(Walkable(tile)) << "climb tile (" << tile.x << ", " << tile.y << ") is not free floor";
    int reachable = 0;
    for (auto& p : (*c)["ordinaryPivots"]) reachable += Walkable({tile.x + p[0].get<int>(), tile.y + p[1].get<int>()});
    EXPECT_GT(reachable, 0) << "no ground reach point of a ladder on the climb tile is free floor";
  }
}

TEST_F(SchoolRoofSceneTest, ThreeTilesAboveTheClimbTileIsTheRoofUnderItsPictureAndNotTheGround) {
  const Json* c = Comp(roof, "SchoolRooftopPlusBuild");
  ASSERT_NE(c, nullptr);
  float rx = roof["position"][0], ry = roof["position"][1];
  for (auto& t : (*c)["canclimbPositions"]) {
    Cell top{t[0].get<int>(), t[1].get<int>() + 3};
    EXPECT_TRUE(OnMap(top)) << "the roof tile lies off the field";
    EXPECT_FALSE(Walkable(top)) << "the roof tile must not be reachable from the ground";
    // The roof picture (40 x 34, its front edge on the pivot) covers the tile centre.
    float cx = top.x * 18.0f, cy = top.y * 18.0f;
    EXPECT_LE(std::abs(cx - rx), 20.0f);
    EXPECT_GE(cy, ry);
    EXPECT_LE(cy, ry + 34.0f);
    // From the roof a ladder on the climb tile is reached where the hero stands.
    bool standsThere = false;
    for (auto& p : (*c)["onTheRoofPivots"]) standsThere |= Cell{t[0].get<int>() + p[0].get<int>(), t[1].get<int>() + p[1].get<int>()} == top;
    EXPECT_TRUE(standsThere) << "no roof reach point of the ladder is the roof tile";
  }
}

TEST_F(SchoolRoofSceneTest, TheEggIsReachedFromTheRoofTileAndItsGroundHopsFromFreeFloor) {
  const Json* c = Comp(roof, "SchoolRooftopPlusBuild");
  const Json* e = Comp(egg, "EventActionSchoolNetEgg");
  ASSERT_NE(c, nullptr);
  ASSERT_NE(e, nullptr);
  float ex = roof["position"][0].get<float>() + FindPath(roof, "Nest")["position"][0].get<float>() + egg["position"][0].get<float>();
  float ey = roof["position"][1].get<float>() + FindPath(roof, "Nest")["position"][1].get<float>() + egg["position"][1].get<float>();
  Cell eggCell = CellOf(ex, ey);
  std::vector<Cell> roofTiles;
  for (auto& t : (*c)["canclimbPositions"]) roofTiles.push_back({t[0].get<int>(), t[1].get<int>() + 3});
  bool fromRoof = false;
  for (auto& p : (*e)["eventGetPivotsOnRoof"])
    for (Cell r : roofTiles) fromRoof |= Cell{eggCell.x + p[0].get<int>(), eggCell.y + p[1].get<int>()} == r;
  EXPECT_TRUE(fromRoof) << "the egg on (" << eggCell.x << ", " << eggCell.y << ") cannot be reached from the roof";
  int ground = 0;
  for (auto& p : (*e)["eventGetPivotsOffRoof"]) ground += Walkable({eggCell.x + p[0].get<int>(), eggCell.y + p[1].get<int>()});
  EXPECT_GT(ground, 0) << "from the ground the hero cannot even get below the egg to hop for it";
}

// Where build mode takes the ladder: a floor cell with nothing of a build-blocking
// layer (obstacles, build objects, tap areas, walls) over its centre. The
// chalk cross's tap area does not count: it is off while build mode is on.
bool CoveredByBlocker(const Json& o, float px, float py, Cell c) {
  float x = px, y = py;
  if (o.contains("position")) {
    x += o["position"][0].get<float>();
    y += o["position"][1].get<float>();
  }
  static const std::vector<std::string> kBlocking = {"Obstacle", "Build", "Touch", "RoomWall"};
  std::string layer = o.value("layer", "");
  bool blocking = false;
  for (auto& l : kBlocking) blocking |= l == layer;
  // The chalk cross's tap area is off while build mode is on.
  if (o.contains("components"))
    for (auto& comp : o["components"]) blocking &= comp.value("type", "") != "SchoolChalkCross";
  if (blocking && o.contains("components"))
    for (auto& comp : o["components"]) {
      if (comp.value("type", "") != "BoxCollider2D") continue;
      float ox = comp.contains("offset") ? comp["offset"][0].get<float>() : 0;
      float oy = comp.contains("offset") ? comp["offset"][1].get<float>() : 0;
      float hw = comp["size"][0].get<float>() / 2, hh = comp["size"][1].get<float>() / 2;
      float cx = c.x * 18.0f, cy = c.y * 18.0f;
      if (std::abs(cx - (x + ox)) < hw && std::abs(cy - (y + oy)) < hh) return true;
    }
  if (o.contains("children"))
    for (auto& ch : o["children"])
      if (CoveredByBlocker(ch, x, y, c)) return true;
  return false;
}

// A ladder off the climb tiles stops 45 up; where that top stands on the roof
// picture the hero seems to be on the roof, yet the nest only makes him hop,
// so such cells must not take the ladder at all.
TEST_F(SchoolRoofSceneTest, NoLadderOffTheClimbTilesTopsOutOnTheRoofPicture) {
  const Json* c = Comp(roof, "SchoolRooftopPlusBuild");
  ASSERT_NE(c, nullptr);
  Json climbObj = FindPath(ladder, "Touch/Climb");
  const Json* climb = Comp(climbObj, "EventActionSchoolLadderClimb");
  ASSERT_NE(climb, nullptr);
  float top = climb->value("ladderTopHeight", 45.0f);
  float rx = roof["position"][0], ry = roof["position"][1];
  std::vector<Cell> climbTiles;
  for (auto& t : (*c)["canclimbPositions"]) climbTiles.push_back({t[0].get<int>(), t[1].get<int>()});
  Json bare = field;
  bare.erase("position");
  int checked = 0;
  for (int x = left; x < left + width; ++x)
    for (int y = bottom; y < bottom + height; ++y) {
      Cell cell{x, y};
      if (!Walkable(cell) || CoveredByBlocker(bare, 0, 0, cell)) continue;
      ++checked;
      bool isClimb = false;
      for (Cell t : climbTiles) isClimb |= t == cell;
      float tx = x * 18.0f, ty = y * 18.0f + top;
      bool onRoof = std::abs(tx - rx) <= 20.0f && ty >= ry && ty <= ry + 34.0f;
      EXPECT_TRUE(isClimb || !onRoof) << "a ladder on (" << x << ", " << y << ") tops out on the roof but is no climb tile";
    }
  EXPECT_GT(checked, 0);
  for (Cell t : climbTiles) EXPECT_FALSE(CoveredByBlocker(bare, 0, 0, t)) << "the climb tile does not take the ladder";
}

TEST_F(SchoolRoofSceneTest, OneLadderIsInThePoolAndItsBubbleTakesItBackOrClimbs) {
  const Json* b = Comp(ladder, "BuildObject");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ((*b)["tileSize"], Json::array({1, 1}));
  Json touch = FindPath(ladder, "Touch");
  const Json* bubble = Comp(touch, "MultipleEventAction");
  ASSERT_NE(bubble, nullptr);
  std::vector<std::string> types;
  for (auto& path : (*bubble)["eventActionWithIcons"]) {
    Json icon = FindPath(touch, path.get<std::string>().substr(2));
    ASSERT_FALSE(icon.is_null()) << path;
    types.push_back(icon["components"][0]["type"]);
  }
  EXPECT_EQ(types, (std::vector<std::string>{"EventActionGetBuildItem", "EventActionSchoolLadderClimb"}));
}

// The chalk cross marks the climb tile and is tapped from beside it: the hero
// never stops on the tile the ladder needs, and its reach points are floor he
// can stand on.
TEST_F(SchoolRoofSceneTest, TheChalkCrossMarksTheClimbTileAndIsReachedFromBesideIt) {
  Json cross = FindPath(field, "ChalkCross");
  ASSERT_FALSE(cross.is_null());
  Cell at = CellOf(cross["position"][0], cross["position"][1]);
  const Json* c = Comp(roof, "SchoolRooftopPlusBuild");
  ASSERT_NE(c, nullptr);
  ASSERT_FALSE((*c)["canclimbPositions"].empty());
  EXPECT_EQ(at, (Cell{(*c)["canclimbPositions"][0][0], (*c)["canclimbPositions"][0][1]}));
  ASSERT_NE(Comp(cross, "TouchThing"), nullptr);
  ASSERT_NE(Comp(cross, "SchoolChalkCross"), nullptr);
  const Json* eo = Comp(cross, "EventObject");
  ASSERT_NE(eo, nullptr);
  ASSERT_FALSE((*eo)["eventGetPivots"].empty());
  for (auto& p : (*eo)["eventGetPivots"]) {
    Cell beside{at.x + p[0].get<int>(), at.y + p[1].get<int>()};
    EXPECT_FALSE(beside == at) << "a reach point on the cross itself";
    EXPECT_TRUE(Walkable(beside)) << "reach point (" << beside.x << ", " << beside.y << ") is not free floor";
  }
}

}  // namespace
