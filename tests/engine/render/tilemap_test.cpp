/*
 * Exercises a tile grid from coordinate conversion and sprite choice through to drawn pixels and
 * loading from scene text. The fixture gives each test a new map on its own object; tests place
 * tiles by cell, then read back tiles, chosen sprites or a rendered frame. Rule tiles pick a
 * sprite from their neighbours, and placing or removing a tile makes the cells beside it choose
 * again, while a change inside a tile object needs an explicit refresh. The scene test works
 * through shared sprite and tile registries, so it clears them before and after use.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/tilemap.h"
#include "engine/scene/loader.h"
#include "tests/engine/render/render_fixture.h"

namespace rt::test {
namespace {

class TilemapTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    map = World::Get().CreateObject("Grid")->AddComponent<Tilemap>();
  }
  Tilemap* map = nullptr;
};

TEST_F(TilemapTest, WorldToCellAndBack) {
  map->transform().SetPosition({-90, -160, 0});
  struct Case {
    Vec3 world;
    Vec2i cell;
  };
  // Cells are 18 units wide, so a cell is the floor of (world - origin) / 18 on each axis. World
  // (0, 0) gives 90 / 18 = 5 and 160 / 18 = 8.9, hence (5, 8). A point exactly on a border belongs
  // to the higher cell: -72 starts cell 1, -72.01 is still in cell 0.
  const Case cases[] = {
      {{-90, -160, 0}, {0, 0}},   {{-72.01f, -142.01f, 0}, {0, 0}}, {{-72, -142, 0}, {1, 1}},
      {{-90.5f, -160, 0}, {-1, 0}},  // left of the origin floors to -1
      {{0, 0, 0}, {5, 8}},        {{89.9f, 159.9f, 0}, {9, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
    EXPECT_EQ(map->WorldToCell(c.world), c.cell);
  }
  // A cell's world position is its lower left corner: y = -160 + 8 * 18 = -16. The centre adds
  // half a cell, so cell -1 has x = -90 - 18 + 9 = -99.
  EXPECT_EQ(map->CellToWorld({5, 8}), (Vec3{0, -16, 0}));
  EXPECT_EQ(map->GetCellCenterWorld({-1, 0}), (Vec3{-99, -151, 0}));
}

TEST_F(TilemapTest, SetGetClear) {
  auto a = Tile::Make(Solid({1, 0, 0, 1}), "a");
  map->SetTile({0, 0}, a);
  map->SetTile({-3, 2}, a);
  EXPECT_EQ(map->GetTile({0, 0}), a.get());
  EXPECT_EQ(map->GetTile({1, 0}), nullptr);
  EXPECT_EQ(map->TileCount(), 2);
  Vec2i mn, mx;
  // Both bounds are inclusive and each axis is taken separately, so a corner such as (-3, 0) need
  // not hold a tile. An empty map returns false, as checked at the end.
  ASSERT_TRUE(map->GetUsedBounds(mn, mx));
  EXPECT_EQ(mn, (Vec2i{-3, 0}));
  EXPECT_EQ(mx, (Vec2i{0, 2}));
  map->SetTile({0, 0}, nullptr);
  EXPECT_FALSE(map->HasTile({0, 0}));
  map->ClearAll();
  EXPECT_EQ(map->TileCount(), 0);
  EXPECT_FALSE(map->GetUsedBounds(mn, mx));
}

TEST_F(TilemapTest, TilesDrawInTheirCellsWithTheLayerTint) {
  map->transform().SetPosition({-90, -160, 0});
  map->SetTile({0, 0}, Tile::Make(Solid({1, 1, 1, 1})));
  map->color = {0, 0, 1, 1};
  Frame f = Draw();
  // Cell (0, 0) is the bottom-left 18 x 18 of the play area.
  EXPECT_EQ(f.At(0, 319), kBlue);
  // Frame rows count down from the top of a 320-pixel window, so the bottom cell covers rows 302
  // to 319.
  EXPECT_EQ(f.At(17, 302), kBlue);
  EXPECT_EQ(f.At(18, 319), kBlack);
  EXPECT_EQ(f.At(0, 301), kBlack);
}

class WallTile : public RuleTile {};

// A rule tile for a wall: chooses by whether the cells left and right hold the same tile.
std::shared_ptr<RuleTile> MakeWall(SpritePtr solo, SpritePtr leftEnd, SpritePtr middle, SpritePtr rightEnd) {
  auto t = std::make_shared<RuleTile>();
  t->defaultSprite = solo;
  auto rule = [](int left, int right, SpritePtr s) {
    RuleTile::Rule r;
    // Slots 3 and 4 are the left and right neighbours; a 0 in the other six sets no condition.
    r.neighbors = {0, 0, 0, left, right, 0, 0, 0};
    r.sprite = std::move(s);
    return r;
  };
  // The three rules exclude one another, so their order does not matter here. A wall with no wall
  // on either side matches none of them and falls back to defaultSprite.
  t->rules = {rule(RuleTile::NotThis, RuleTile::This, leftEnd), rule(RuleTile::This, RuleTile::This, middle),
              rule(RuleTile::This, RuleTile::NotThis, rightEnd)};
  return t;
}

TEST_F(TilemapTest, RuleTileChoosesByNeighboursAndFollowsChanges) {
  auto solo = Solid({1, 1, 1, 1}, 18, 18, "solo"), left = Solid({1, 0, 0, 1}, 18, 18, "left"),
       mid = Solid({0, 1, 0, 1}, 18, 18, "mid"), right = Solid({0, 0, 1, 1}, 18, 18, "right");
  auto wall = MakeWall(solo, left, mid, right);
  auto other = Tile::Make(Solid({0, 0, 0, 1}), "other");

  map->SetTile({0, 0}, wall);
  EXPECT_EQ(map->GetSprite({0, 0}), solo);
  map->SetTile({1, 0}, wall);
  EXPECT_EQ(map->GetSprite({0, 0}), left);  // the neighbour refreshed it
  EXPECT_EQ(map->GetSprite({1, 0}), right);
  map->SetTile({2, 0}, wall);
  EXPECT_EQ(map->GetSprite({1, 0}), mid);
  EXPECT_EQ(map->GetSprite({2, 0}), right);
  // A different tile is "not this".
  map->SetTile({3, 0}, other);
  EXPECT_EQ(map->GetSprite({2, 0}), right);
  map->SetTile({1, 0}, nullptr);  // removing refreshes both sides
  EXPECT_EQ(map->GetSprite({0, 0}), solo);
  // Cell 2 now has a gap on its left and the other tile on its right. Neither counts as "this", so
  // no rule matches.
  EXPECT_EQ(map->GetSprite({2, 0}), solo);
  EXPECT_EQ(wall->MatchingRule({0, 0}, *map), -1);
}

// Counts any wall-family tile as kin: the overridable neighbour test.
class KinTile : public RuleTile {
 public:
  // Plain pointers that own nothing: whoever fills the list must keep those tiles alive.
  std::vector<const TileBase*> kin;
  bool RuleMatch(int neighbor, const TileBase* other) const override {
    bool same = other == this || std::find(kin.begin(), kin.end(), other) != kin.end();
    if (neighbor == This) return same;
    if (neighbor == NotThis) return !same;
    return true;
  }
};

TEST_F(TilemapTest, OverriddenNeighbourTestChangesTheChoice) {
  auto solo = Solid({1, 1, 1, 1}), joined = Solid({1, 0, 0, 1});
  auto wall = std::make_shared<KinTile>();
  wall->defaultSprite = solo;
  RuleTile::Rule r;
  r.neighbors = {0, 0, 0, 0, RuleTile::This, 0, 0, 0};
  r.sprite = joined;
  wall->rules = {r};
  auto door = Tile::Make(Solid({0, 0, 1, 1}), "door");
  map->SetTile({0, 0}, wall);
  map->SetTile({1, 0}, door);
  EXPECT_EQ(map->GetSprite({0, 0}), solo);
  wall->kin = {door.get()};
  // The map cannot notice that kin was edited, since no tile was placed or removed, so the cell
  // must be told to choose again.
  map->RefreshTile({0, 0});
  EXPECT_EQ(map->GetSprite({0, 0}), joined);
}

TEST_F(TilemapTest, TilesFromSceneData) {
  SpriteAtlas::Get().Clear();
  SpriteAtlas::Get().Add(Solid({1, 0, 0, 1}, 18, 18, "test/red"));
  SpriteAtlas::Get().Add(Solid({0, 0, 1, 1}, 18, 18, "test/blue"));
  TileAssets::Clear();
  // The sprite must already be in the atlas here, because the tile is built from the result of
  // Find.
  TileAssets::Register("tiles/red", Tile::Make(SpriteAtlas::Get().Find("test/red")));
  const char* scene = R"({"format": 1, "objects": [{"name": "Floor", "components": [{"type": "Tilemap",
      "sortingOrder": 3,
      "fills": [{"from": [0, 0], "size": [3, 2], "tile": "tiles/red"}],
      "cells": [{"cell": [1, 1], "tile": {"defaultSprite": "test/blue",
                 "rules": [{"neighbors": [0,0,0, 2,2, 0,0,0], "sprite": "test/red"}]}}]}]}]})";
  std::string err;
  ASSERT_TRUE(SceneLoader::LoadFromText("T", scene, "T.json", LoadMode::Additive, &err)) << err;
  auto* tm = World::Get().FindByPath("Floor")->GetComponent<Tilemap>();
  ASSERT_TRUE(tm);
  EXPECT_EQ(tm->sortingOrder, 3);
  // The fill makes 3 * 2 = 6 tiles. Cell (1, 1) lies inside it, so the separate entry replaces a
  // tile and the count stays 6.
  EXPECT_EQ(tm->TileCount(), 6);
  EXPECT_EQ(tm->GetSprite({0, 0})->name, "test/red");
  // The rule tile's neighbours are plain tiles ("not this"): its rule fires.
  EXPECT_EQ(tm->GetSprite({1, 1})->name, "test/red");
  EXPECT_TRUE(dynamic_cast<RuleTile*>(tm->GetTile({1, 1})));

  LogCapture log;
  const char* bad = R"({"format": 1, "objects": [{"name": "Bad", "components": [{"type": "Tilemap",
      "cells": [{"cell": [0, 0], "tile": "tiles/nope"},
                {"cell": [1, 0], "tile": {"rules": [{"neighbors": [1, 2], "sprite": "test/red"}]}}]}]}]})";
  // Both faults must reach err, the unknown tile name and the list of 2 codes where 8 are needed,
  // so loading may not stop at the first one.
  EXPECT_FALSE(SceneLoader::LoadFromText("B", bad, "B.json", LoadMode::Additive, &err));
  EXPECT_NE(err.find("tiles/nope"), std::string::npos) << err;
  EXPECT_NE(err.find("8 neighbour codes"), std::string::npos) << err;
  TileAssets::Clear();
  SpriteAtlas::Get().Clear();
}

}  // namespace
}  // namespace rt::test
