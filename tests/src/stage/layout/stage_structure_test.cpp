// Section and room maths, black-edge tiles joining across kinds, and the
// grid cell of a world point.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/tilemap.h"
#include "engine/scene/world.h"
#include "stage/layout/BlackUpTile.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/nav/TileGridManager.h"

namespace {

// Checks the tile and world arithmetic of rooms and sections, then the rule matching of edge tiles
// and the cell lookup of the grid. The room is placed away from the origin, so a result that
// leaves out its offset comes out wrong. One tile is 18 world units, and a section adds its camera
// pivot to the room's origin tile before anything local to it. The tile and grid tests need no
// room and clear the world themselves.
class SectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::World::Get().Clear();
    auto* go = rt::World::Get().CreateObject("Room");
    go->transform.SetPosition({360, 36, 0});  // origin tile (20, 2)
    room = go->AddComponent<RoomInformation>();
    SectionInformation s;
    s.camPivot = {10, 0};
    room->sectionInformations.push_back(s);
    // Comes after the second section is added, because Init gives the sections their index and
    // their link to the room.
    room->Init(3);
  }
  void TearDown() override { rt::World::Get().Clear(); }
  RoomInformation* room = nullptr;
};

TEST_F(SectionTest, PositionsAreRelativeToTheRoomOriginAndTheCameraTile) {
  SectionInformation& s = room->sectionInformations[1];
  EXPECT_EQ(room->myIndex, 3);
  EXPECT_EQ(s.mySecionIndex, 1);
  EXPECT_EQ(s.myRoominformation.Get(), room);
  // Camera tile 20 + 10 = 30, so x = 30 * 18 = 540, and y stays at the room's 36. The local tile
  // (1, -1) then gives tile (31, 1), which is (558, 18) in the world.
  EXPECT_EQ(s.GetCameraPosition(), (rt::Vec3{540, 36, 0}));
  EXPECT_EQ(s.GetGlobalTilePosition({1, -1}), (rt::Vec2i{31, 1}));
  EXPECT_EQ(s.GetTilePositionToWorldPosition({1, -1}), (rt::Vec3{558, 18, 0}));
  BoxInformation box = room->GetSectionBoxInformation(s);
  EXPECT_EQ(box.center, (rt::Vec2{531, 36}));
  EXPECT_EQ(box.size, (rt::Vec2{180, 320}));
}

TEST_F(SectionTest, WalkableRectangleIncludesBothCorners) {
  SectionInformation& s = room->sectionInformations[0];  // (-4, -5) .. (3, 0) from tile (20, 2)
  // The corners are 20 - 4 = 16, 2 - 5 = -3 and 20 + 3 = 23, 2 + 0 = 2, both inside. The next tile
  // to the right, 24, and the next one up, 3, are outside.
  EXPECT_TRUE(s.IsContainsBuild({16, -3}));
  EXPECT_TRUE(s.IsContainsBuild({23, 2}));
  EXPECT_FALSE(s.IsContainsBuild({24, 2}));
  EXPECT_FALSE(s.IsContainsBuild({16, 3}));
  EXPECT_TRUE(room->IsContainsBuild({33, 0}));  // in the second section
}

TEST_F(SectionTest, EvenSizedDarkAreaIsCentredOnATileBorder) {
  SectionInformation& s = room->sectionInformations[0];
  s.notBlackAreaCenter = {1, -1};
  // The even width of 4 has no middle tile, so the centre moves half a tile (9 units) left. The
  // odd height of 3 needs no shift.
  s.notBlackAreaSize = {4, 3};
  EXPECT_EQ(s.GetBlackAreaCenter(), (rt::Vec3{360 + 18 - 9, 36 - 18, 0}));
  EXPECT_EQ(s.GetBlackAreaSize(), (rt::Vec2{72, 54}));
}

TEST_F(SectionTest, MusicAndVolumeFallBackToTheRoom) {
  room->bgmClip = "music/room";
  room->volume = 0.5f;
  SectionInformation& s = room->sectionInformations[0];
  EXPECT_EQ(s.GetTargetClip(), "music/room");
  EXPECT_EQ(s.GetVolume(), 0.5f);
  s.bgmClip = "music/section";
  s.volume = 0.8f;
  EXPECT_EQ(s.GetTargetClip(), "music/section");
  EXPECT_EQ(s.GetVolume(), 0.8f);
}

TEST_F(SectionTest, BuildObjectTileIsFoundInEverySectionThatHoldsIt) {
  auto* stage = rt::World::Get().CreateObject("Stage")->AddComponent<StageInformation>();
  // The same room is listed twice on purpose, and its section is returned once for each entry.
  // Tile (22, 0) is in the first section only, as the second begins at tile 26.
  stage->roomInformations = {room, room};
  auto found = stage->FindBuildInRoomAtTile({22, 0});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], &room->sectionInformations[0]);
  EXPECT_TRUE(stage->FindBuildInRoomAtTile({0, 0}).empty());
}

TEST(BlackUpTileTest, TilesOfOneGroupJoinWhateverTheirPicture) {
  rt::World::Get().Clear();
  auto* map = rt::World::Get().CreateObject("Map")->AddComponent<rt::Tilemap>();
  auto a = std::make_shared<BlackUpTile>();
  auto b = std::make_shared<BlackUpTile>();  // drawn differently, same group
  rt::RuleTile::Rule joinRight;
  // The fifth neighbour entry is the tile to the right. This accepts a tile of the same group
  // there, even when it is another BlackUpTile object.
  joinRight.neighbors = {0, 0, 0, 0, rt::RuleTile::This, 0, 0, 0};
  a->rules = {joinRight};
  rt::RuleTile::Rule aloneRight;
  aloneRight.neighbors = {0, 0, 0, 0, rt::RuleTile::NotThis, 0, 0, 0};
  b->rules = {aloneRight};
  map->SetTile({0, 0}, a);
  map->SetTile({1, 0}, b);
  EXPECT_EQ(a->MatchingRule({0, 0}, *map), 0);
  EXPECT_EQ(b->MatchingRule({1, 0}, *map), 0);  // nothing to its right

  auto plain = rt::Tile::Make(nullptr);
  // A plain tile is outside the group, so the only rule fails and -1 is returned for no match.
  map->SetTile({1, 0}, plain);
  EXPECT_EQ(a->MatchingRule({0, 0}, *map), -1);
  rt::World::Get().Clear();
}

TEST(TileGridManagerTest, CellOfAWorldPoint) {
  rt::World::Get().Clear();
  auto* go = rt::World::Get().CreateObject("Grid");
  go->transform.SetPosition({-9, -9, 0});
  auto* map = go->AddComponent<rt::Tilemap>();
  auto* grid = go->AddComponent<TileGridManager>();
  // -100 / 18 = -5.56 is rounded down to -6; cutting off the fraction would give -5.
  EXPECT_EQ(grid->WorldPositionToTilePosition({-100, 0, 0}), (Vec3i{-6, 0, 0}));
  grid->myGird = map;
  // Cells now count from the map's corner at -9: (8 + 9) / 18 = 0.94 gives 0, (9 + 9) / 18 = 1
  // gives 1, and (-10 + 9) / 18 = -0.06 gives -1.
  EXPECT_EQ(grid->WorldPositionToTilePosition({8, 8, 0}), (Vec3i{0, 0, 0}));
  EXPECT_EQ(grid->WorldPositionToTilePosition({9, -10, 0}), (Vec3i{1, -1, 0}));
  rt::World::Get().Clear();
}

}  // namespace
