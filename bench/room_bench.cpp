// The personal room's part of a title start with a full room: paints, the band,
// every saved piece re-created from its slot (floor full, wall pieces, carpets
// and floor tiles that paint their layers) and the hero placed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/PoolingDictionary.h"
#include "core/UnitManager.h"
#include "custom/MyRoomController.h"
#include "custom/MyRoomTileDrawer.h"
#include "engine/render/tilemap.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/touch/TouchController.h"
#include "title/TitleController.h"

namespace {

// Builds a title scene by hand, writes a full room into a fresh plain-prefs store, then times
// clearing the placed pieces and running the room's Init. The managers, hero, title and tilemaps
// are created first and linked through their fields, since no scene file does it here. The save
// keys are written straight to the DataManager in the layout that Init reads back. No world frame
// is run, so the time covers just those two calls, and the piece count is checked once after the
// last pass.
void BM_TitleStartWithAFullRoom(benchmark::State& state) {
  rt::World::Get().Clear();
  auto dir = std::filesystem::temp_directory_path() / "ts_room_bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  DataManager::SetSaveFolderOverride(dir.string());
  auto* dm = rt::World::Get().CreateObject("DataManager")->AddComponent<DataManager>();
  dm->mySaveLoadType = DataManager::SaveLoadType::PlainPrefs;
  auto* gm = rt::World::Get().CreateObject("GameManager")->AddComponent<GameManager>();
  gm->gameState = GameManager::GameState::Title;
  std::string err;
  if (!rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  DataDictionary::Instance()->Init();
  rt::World::Get().CreateObject("Pools")->AddComponent<PoolingDictionary>()->Init();
  auto* um = rt::World::Get().CreateObject("UnitManager")->AddComponent<UnitManager>();
  rt::World::Get().CreateObject("TouchController")->AddComponent<TouchController>();
  auto* heroObj = rt::World::Get().CreateObject("Hero");
  gm->hero = heroObj->AddComponent<Hero>();
  gm->hero->characterMoveController = heroObj->AddComponent<CharacterMoveController>();
  auto* titleObj = rt::World::Get().CreateObject("Title");
  auto* title = titleObj->AddComponent<TitleController>();
  // The title is needed as the object that holds the room and its drawer; the benchmark calls the
  // room's Init itself.
  title->SetEnabled(false);
  auto* room = titleObj->AddComponent<MyRoomController>();
  auto* drawer = titleObj->AddComponent<MyRoomTileDrawer>();
  title->myRoomController = room;
  title->myRoomTileDrawer = drawer;
  gm->titleController = title;
  auto map = [](const char* name) { return rt::World::Get().CreateObject(name)->AddComponent<rt::Tilemap>(); };
  // The floor covers x from -4 to 3 and y from -3 to 2, the same cells the loops below fill, and
  // the wall area starts at y = 3, just above it. Change these numbers and the loops together.
  room->groundTileSetInformation = {map("Floor"), {-4, -3}, {8, 6}, {}};
  room->wallTileSetInformation = {map("Wall"), {-5, 3}, {11, 7}, {}};
  room->blackUpTilemap = map("Band");
  room->blackUpTile = rt::Tile::Make(nullptr, "band");
  drawer->groundBuildTile = map("GroundBuild");
  drawer->carpetTile = map("Carpet");
  dm->wallEquipInformation.SaveGoodsId("Wall_Night", false);
  dm->groundEquipInformation.SaveGoodsId("Ground_Herring", false);
  // A full floor of ground pieces and tiles, a row of wall pieces.
  const std::vector<std::string> ground = {"Stool_Wood", "Crate_Wood", "Chair_Wood", "Bookshelf_Tall", "Plant_Pot",
                                           "Lamp_Floor", "Drawer_Chest", "Fridge_Mini", "Dog_Puppy"};
  const std::vector<std::string> flat = {"Tile_Stone", "Tile_Parquet", "Carpet_Rose", "Carpet_Mint"};
  const std::vector<std::string> wall = {"Clock_Wall", "Window_Wall", "Picture_Frame", "Shelf_Wall", "Poster_Sun",
                                         "Mirror_Wall"};
  int slot = 0;
  // Takes the next slot number on each call, so slots run from 0 without gaps. The number and the
  // field name join with no dot between them, as in MyRoom.BuildObject.0GoodsId, and the position
  // is stored in world units, not as a tile.
  auto put = [&](const std::string& id, rt::Vec2i tile) {
    std::string key = "MyRoom.BuildObject." + std::to_string(slot++);
    dm->SetString(key + "GoodsId", id);
    dm->SetVector2(key + "position", MyExtensions::GetTilePositionToWorldPosition(tile));
  };
  for (int y = -3; y < 3; ++y)
    for (int x = -4; x < 4; ++x) {
      // Numbers the 48 cells row by row and picks both pieces from that. Cell (1, 0) is k = 29, so
      // it gets ground[2], Chair_Wood, in slot 58 and flat[1], Tile_Parquet, in slot 59.
      int k = (y + 3) * 8 + (x + 4);
      put(ground[static_cast<size_t>(k) % ground.size()], {x, y});
      put(flat[static_cast<size_t>(k) % flat.size()], {x, y});
    }
  // Eight wall pieces from six ids, so the first two appear twice; row 4 lies inside the wall
  // area.
  for (int x = -4; x < 4; ++x) put(wall[static_cast<size_t>(x + 4) % wall.size()], {x, 4});
  // Written once every piece has its slot: 48 cells with two pieces each and 8 on the wall make
  // 104.
  dm->SetInt("MyRoom.BuildObject.Count", slot);
  for (auto _ : state) {
    // Without the clear, each pass would start with the previous pass's pieces still in place.
    um->ClearAllBuild();
    room->Init();
  }
  // A room that was reset counts as a failure even if the number of pieces matches, since the time
  // would then not be that of a plain load.
  if (static_cast<int>(um->buildObjects.size()) != slot || room->wasRoomReset) state.SkipWithError("the room did not load whole");
  state.SetLabel(std::to_string(slot) + " pieces, both paints, band and hero");
  // The world goes first, so the DataManager is gone before its folder is deleted.
  rt::World::Get().Clear();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TitleStartWithAFullRoom)->Unit(benchmark::kMillisecond);

}  // namespace
