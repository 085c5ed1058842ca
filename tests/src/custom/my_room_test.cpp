// The personal room: its load order and recovery, the band and darkness of a
// wall paint, the free-tile search, and tile furniture painting and erasing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../stage/build/BuildTestWorld.h"
#include "core/DataDictionary.h"
#include "core/GoodsInformation.h"
#include "core/PoolingDictionary.h"
#include "core/TilePaintInformation.h"
#include "custom/BuildObjectTile.h"
#include "custom/MyRoomController.h"
#include "custom/MyRoomTileDrawer.h"
#include "engine/core/log.h"
#include "engine/render/lighting.h"
#include "engine/render/tilemap.h"
#include "engine/scene/loader.h"
#include "stage/hero/CharacterMoveController.h"
#include "title/TitleController.h"

namespace {

// Adds the title-side parts of the room to the stage-building world: the controller, the tile
// drawer with its two tilemaps, the wall band and the lighting. No goods data is loaded here, so
// tests make their own templates and paints; MyRoomLoadTest adds the real dictionary.
class MyRoomTest : public BuildTestWorld {
 protected:
  void SetUp() override {
    BuildTestWorld::SetUp();
    gm->gameState = GameManager::GameState::Title;
    auto* titleObj = rt::World::Get().CreateObject("Title");
    title = titleObj->AddComponent<TitleController>();
    title->SetEnabled(false);  // its start needs the whole title scene
    room = titleObj->AddComponent<MyRoomController>();
    drawer = titleObj->AddComponent<MyRoomTileDrawer>();
    title->myRoomController = room;
    title->myRoomTileDrawer = drawer;
    gm->titleController = title;
    band = rt::World::Get().CreateObject("Band")->AddComponent<rt::Tilemap>();
    band->transform().SetPosition({-9, -117, 0});
    room->blackUpTilemap = band;
    room->blackUpTile = rt::Tile::Make(nullptr, "band");
    // The pivot is the lower left tile, so the floor spans x -4 to 3 and y -3 to 2, 48 tiles. The
    // free-tile and hero position tests take their numbers from this.
    room->groundTileSetInformation.pivot = {-4, -3};
    room->groundTileSetInformation.size = {8, 6};
    drawer->groundBuildTile = rt::World::Get().CreateObject("GroundBuild")->AddComponent<rt::Tilemap>();
    drawer->carpetTile = rt::World::Get().CreateObject("Carpet")->AddComponent<rt::Tilemap>();
    for (rt::Tilemap* m : {drawer->groundBuildTile.Get(), drawer->carpetTile.Get()}) m->transform().SetPosition({-9, -9, 0});
    lighting = rt::World::Get().CreateObject("Dark")->AddComponent<rt::LightingSystem>();
    gm->darknessLighting = lighting;
  }

  // Both colours are set whatever the dark argument says, so a paint with it off proves that
  // useDark decides, not the presence of a colour.
  GoodsInformation* Wall(int addHeight, bool dark) {
    auto* g = rt::World::Get().CreateObject("WallGoods")->AddComponent<GoodsInformation>();
    g->myGoodsType = GoodsInformation::GoodsType::wallTile;
    g->blackUpAddHeight = addHeight;
    g->useDark = dark;
    g->darkColor = rt::Color::FromRGBA8(10, 12, 40, 150);
    g->blackUpColor = rt::Color::FromRGBA8(16, 18, 38, 255);
    return g;
  }

  // The band rows that hold a tile, over its 16 columns.
  std::vector<int> BandRows() {
    // Reads the band back from the tilemap. A partly filled row is reported through EXPECT and
    // left out of the result; ASSERT cannot be used in a function that returns a value.
    std::vector<int> rows;
    for (int r = 12; r < 16; ++r) {
      int n = 0;
      for (int x = -8; x < 8; ++x) n += band->HasTile({x, r}) ? 1 : 0;
      EXPECT_TRUE(n == 0 || n == 16) << "row " << r << " is whole or empty";
      if (n == 16) rows.push_back(r);
    }
    EXPECT_FALSE(band->HasTile({8, 12})) << "the band is 16 wide";
    EXPECT_FALSE(band->HasTile({-9, 12}));
    return rows;
  }

  TitleController* title = nullptr;
  MyRoomController* room = nullptr;
  MyRoomTileDrawer* drawer = nullptr;
  rt::Tilemap* band = nullptr;
  rt::LightingSystem* lighting = nullptr;
};

// The add height takes that many rows off the bottom of the band: 1 leaves 13 to 15, 2 leaves 14
// and 15, 4 or 5 leaves none, and -1 counts as 0. The same band is repainted for each case, so
// leftovers of the previous paint would show.
TEST_F(MyRoomTest, BandRowsAndDarknessPerWallPaint) {
  struct Case {
    int addHeight;
    std::vector<int> rows;
  } cases[] = {{0, {12, 13, 14, 15}}, {1, {13, 14, 15}}, {2, {14, 15}}, {4, {}}, {5, {}}, {-1, {12, 13, 14, 15}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.addHeight);
    room->SetWallTile(Wall(c.addHeight, false));
    EXPECT_EQ(BandRows(), c.rows);
  }
  // A taller paint after a short one gives the rows back; the tint follows the paint.
  room->SetWallTile(Wall(0, true));
  EXPECT_EQ(BandRows().size(), 4u);
  EXPECT_EQ(band->color, rt::Color::FromRGBA8(16, 18, 38, 255));
  EXPECT_TRUE(gm->isDarkOn);
  EXPECT_EQ(lighting->darkness, rt::Color::FromRGBA8(10, 12, 40, 150));
  // A paint without darkness turns it off even after a dark one.
  room->SetWallTile(Wall(0, false));
  EXPECT_FALSE(gm->isDarkOn);
  room->SetWallTile(nullptr);  // nothing to paint: nothing changes
  EXPECT_EQ(BandRows().size(), 4u);
}

// The search runs along the lowest row from left to right, then upwards row by row, and gives the
// first uncovered tile. Pieces can lie partly or wholly off the floor, so what they cover is
// clipped to the grid.
TEST_F(MyRoomTest, FreeTileSearchIsBoundedToTheFloorGrid) {
  BuildObject* one = Template("One");
  BuildObject* wide = Template("Wide", {2, 1});
  // Placed at x 2, its three columns reach past x 3, the last of the floor. With Wide on (-4, -3)
  // and (-3, -3), the first free tile is then (-2, -3).
  BuildObject* big = Template("Big", {3, 2});
  struct Case {
    const char* name;
    std::vector<std::pair<BuildObject*, rt::Vec2i>> placed;
    rt::Vec2i expected;
  } cases[] = {
      {"empty room: lowest row, leftmost", {}, {-4, -3}},
      {"first tile taken", {{one, {-4, -3}}}, {-3, -3}},
      {"two tiles wide covers its right neighbour", {{wide, {-4, -3}}}, {-2, -3}},
      {"a footprint past the floor's edge marks what it can", {{big, {2, -4}}, {wide, {-4, -3}}}, {-2, -3}},
      {"wholly outside the floor marks nothing", {{big, {20, 20}}, {one, {-40, -40}}}, {-4, -3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    um->ClearAllBuild();
    for (auto [t, tile] : c.placed) Place(t, tile);
    EXPECT_EQ(room->FindEmptyTilePositionInMyRoom(), c.expected);
  }
  // A full floor: tile (0, 0).
  um->ClearAllBuild();
  for (int y = -3; y < 3; ++y)
    for (int x = -4; x < 4; ++x) Place(one, {x, y});
  // With no tile free the search falls back to (0, 0), although a piece stands there.
  EXPECT_EQ(room->FindEmptyTilePositionInMyRoom(), rt::Vec2i(0, 0));
  // With a row free at the top, the scan still starts from the lowest row.
  um->buildObjects.back()->RemoveObject();
  // The last piece placed stood on (3, 2), the top right tile and the last one the scan reaches,
  // so finding it shows that the scan covers the grid to its far corner.
  EXPECT_EQ(room->FindEmptyTilePositionInMyRoom(), rt::Vec2i(3, 2));
}

// GetHeroPosition() replaces a saved position outside the room and saves the replacement. The
// accepted area is the span of the tile centres plus 6 units, edges included: x from -72 - 6 = -78
// to 54 + 6 = 60, y from -54 - 6 = -60 to 36 + 6 = 42. The room is empty, so the replacement is
// tile (-4, -3), at (-72, -54).
TEST_F(MyRoomTest, SavedHeroPositionOutsideTheRoomIsReplacedByAFreeTile) {
  struct Case {
    rt::Vec2 saved;
    rt::Vec2 expected;
  } cases[] = {
      {{61, 0}, {-72, -54}},    // right of the room
      {{60, 42}, {60, 42}},     // the corner is inside
      {{-78, -60}, {-78, -60}},
      {{0, -61}, {-72, -54}},
      {{0, 0}, {0, 0}},         // the reset position is a floor tile
      {{-72, -54}, {-72, -54}}, // the lowest row of the shipped floor
  };
  for (const auto& c : cases) {
    dm->SetVector2("MyRoom.HeroPosition", c.saved);
    EXPECT_EQ(dm->GetHeroPosition().xy(), c.expected) << c.saved.x << "," << c.saved.y;
    EXPECT_EQ(dm->GetVector2("MyRoom.HeroPosition"), c.expected);
  }
}

// Tile furniture shows as a cell of the ground tilemap. It has to remember which cell it painted,
// because its body may have moved by the time it is erased.
TEST_F(MyRoomTest, TileFurniturePaintsWhereItWasPlacedAndErasesThereWhenMoved) {
  BuildObject* tmpl = Template("Tile");
  auto* painter = tmpl->gameObject()->AddComponent<BuildObjectTile>();
  // This is the template's own link. A copy must point at itself instead, or it would paint at the
  // template's position.
  painter->myBo = tmpl;
  painter->myTile = rt::Tile::Make(nullptr, "stone");
  rt::Tilemap* ground = drawer->groundBuildTile.Get();
  BuildObject* bo = Place(tmpl, {1, 1});
  auto* tile = bo->gameObject()->GetComponent<BuildObjectTile>();
  ASSERT_EQ(tile->myBo.Get(), bo) << "the copy paints through its own piece";
  tile->MakeTile();
  EXPECT_TRUE(ground->HasTile({1, 1}));
  for (auto& r : bo->myRens)
    if (r) {
      EXPECT_FALSE(r->Enabled()) << "its pictures give way to the tile";
    }
  // Moved: the body is elsewhere, the erase is where it painted.
  bo->SetBodyPosition(MyExtensions::GetTilePositionToWorldPosition({3, 0}));
  tile->RemoveTile();
  EXPECT_FALSE(ground->HasTile({1, 1}));
  EXPECT_EQ(ground->TileCount(), 0);
  tile->MakeTile();
  EXPECT_TRUE(ground->HasTile({3, 0}));
  tile->MakeTile();  // painted again without an erase between: no stray tile is left
  EXPECT_EQ(ground->TileCount(), 1);
}

// A carpet fills a 2 by 2 block with its placed tile at the upper right. The second one, on (2,
// 0), covers x 1 to 2, so its cell (1, 0) touches (0, 0) of the first, and lifting it has to
// refresh that cell.
TEST_F(MyRoomTest, CarpetPaintsItsBlockAndLiftingRefreshesTheNeighbours) {
  // A rule tile that shows which side has a neighbour, so stale shapes show.
  auto rule = std::make_shared<rt::RuleTile>();
  rule->name = "carpet";
  rt::RuleTile::Rule right;
  // Index 4 is the neighbour on the right, and 1 asks for a tile there. A 0 does not forbid one:
  // cell (0, 0) matches with carpet on its left and below.
  right.neighbors = {0, 0, 0, 0, 1, 0, 0, 0};
  right.sprite = std::make_shared<rt::Sprite>();
  rule->rules.push_back(right);
  rule->defaultSprite = std::make_shared<rt::Sprite>();
  BuildObject* tmpl = Template("Carpet");
  auto* painter = tmpl->gameObject()->AddComponent<BuildObjectTileCarpet>();
  painter->myBo = tmpl;
  painter->myCarpetTile = rule;
  rt::Tilemap* carpet = drawer->carpetTile.Get();
  BuildObject* a = Place(tmpl, {0, 0});
  a->gameObject()->GetComponent<BuildObjectTileCarpet>()->MakeTile();
  for (rt::Vec2i c : {rt::Vec2i{0, 0}, {-1, 0}, {0, -1}, {-1, -1}}) EXPECT_TRUE(carpet->HasTile(c));
  EXPECT_EQ(carpet->TileCount(), 4);
  BuildObject* b = Place(tmpl, {2, 0});
  auto* bTile = b->gameObject()->GetComponent<BuildObjectTileCarpet>();
  bTile->MakeTile();
  EXPECT_EQ(carpet->GetSprite({0, 0}), right.sprite) << "joined to the carpet on its right";
  bTile->RemoveTile();
  EXPECT_EQ(carpet->TileCount(), 4);
  EXPECT_EQ(carpet->GetSprite({0, 0}), rule->defaultSprite) << "the lifted carpet's neighbour takes its lone shape";
}

// ---- load order and recovery ----

class MyRoomLoadTest : public MyRoomTest {
 protected:
  // room->Init() is left to the tests, so that they can write the saves it should load first.
  void SetUp() override {
    MyRoomTest::SetUp();
    std::string error;
    ASSERT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &error), nullptr) << error;
    rt::World::Get().CreateObject("Pools")->AddComponent<PoolingDictionary>()->Init();
    auto* heroObj = rt::World::Get().CreateObject("Hero");
    hero = heroObj->AddComponent<CharacterMoveController>();
    gm->hero = heroObj->AddComponent<Hero>();
    gm->hero->characterMoveController = hero;
  }
  CharacterMoveController* hero = nullptr;
};

// Two slots are damaged in different ways: slot 1 has an id that matches no goods and loses its
// piece, while slot 2 has a good id with an unreadable position and keeps it.
TEST_F(MyRoomLoadTest, ACorruptFurnitureSlotIsSkippedAndTheRestOfTheRoomLoads) {
  dm->SetInt("MyRoom.BuildObject.Count", 4);
  dm->SetString("MyRoom.BuildObject.0GoodsId", "Stool_Wood");
  dm->SetVector2("MyRoom.BuildObject.0position", {-36, 0});
  // The escape ends at the g, which is no hex digit; a letter from a to f there would be read as
  // part of it.
  dm->SetString("MyRoom.BuildObject.1GoodsId", "\x01garbage\xff");  // damaged text
  dm->SetVector2("MyRoom.BuildObject.1position", {18, 18});
  dm->SetString("MyRoom.BuildObject.2GoodsId", "Crate_Wood");
  dm->SetString("MyRoom.BuildObject.2position", "not a vector");  // a field of the wrong kind
  dm->SetString("MyRoom.BuildObject.3GoodsId", "Bed_Single");
  dm->SetVector2("MyRoom.BuildObject.3position", {0, -36});
  dm->SetVector2("MyRoom.HeroPosition", {36, 18});
  rt::LogCapture log;
  room->Init();
  EXPECT_FALSE(room->wasRoomReset) << "a damaged slot costs that slot, not the room";
  // Four entries, not three: the skipped slot stays as an empty one, so the pieces after it keep
  // the numbers they are saved under.
  ASSERT_EQ(um->buildObjects.size(), 4u);
  ASSERT_TRUE(um->buildObjects[0]);
  EXPECT_EQ(um->buildObjects[0]->BodyPosition(), rt::Vec2(-36, 0));
  EXPECT_FALSE(um->buildObjects[1]);
  EXPECT_TRUE(um->buildObjects[2]) << "a field of the wrong kind reads as its default";
  ASSERT_TRUE(um->buildObjects[3]);
  EXPECT_EQ(um->buildObjects[3]->BodyPosition(), rt::Vec2(0, -36));
  EXPECT_EQ(dm->GetInt("MyRoom.BuildObject.Count"), 4) << "nothing was wiped";
  EXPECT_EQ(hero->BodyPosition(), rt::Vec2(36, 18));
  EXPECT_TRUE(log.Contains("MyRoom.BuildObject.1GoodsId"));
}

// Here an exception gets past the piece loader. Init() has to catch it, empty the room in memory
// and in the saves, send the hero to (0, 0) and still finish, with wasRoomReset set.
TEST_F(MyRoomLoadTest, AnEscapingErrorEmptiesTheRoomAndPutsTheHeroHome) {
  dm->SetInt("MyRoom.BuildObject.Count", 1);
  dm->SetString("MyRoom.BuildObject.0GoodsId", "Stool_Wood");
  dm->SetVector2("MyRoom.HeroPosition", {36, 18});
  // An error the loader does not catch, thrown from the first piece's placing.
  // (Handed back first, the copy is the one the loader takes again.)
  BuildObject* stool = DataDictionary::Instance()->GetGoodsInformationById("Stool_Wood")->myBuildObject.Get();
  BuildObject* copy = stool->PopObject<BuildObject>();
  ASSERT_NE(copy, nullptr);
  int calls = 0;
  copy->activeEvent.AddListener([&calls] {
    // Throws on the first call alone, so a later activation of this copy goes through.
    // DisableObject() below must not raise the event, or the error would come before Init().
    if (calls++ == 0) throw std::runtime_error("bad slot");
  });
  copy->DisableObject();
  rt::LogCapture log;
  room->Init();
  EXPECT_TRUE(room->wasRoomReset);
  EXPECT_TRUE(room->isInit) << "the title goes on";
  // The default of -1 tells a count saved as 0 from a missing one.
  EXPECT_EQ(dm->GetInt("MyRoom.BuildObject.Count", -1), 0);
  EXPECT_TRUE(um->buildObjects.empty());
  EXPECT_EQ(dm->GetVector2("MyRoom.HeroPosition"), rt::Vec2(0, 0));
  EXPECT_EQ(hero->BodyPosition(), rt::Vec2(0, 0));
  EXPECT_TRUE(log.Contains("bad slot"));
}

}  // namespace
