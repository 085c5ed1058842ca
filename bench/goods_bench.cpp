// Palette colouring of the hero's costume sheet, and restoring a stage's 50
// placed objects from their save slots.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/CostumeInformation.h"
#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/PoolingManagerBase.h"
#include "core/UnitManager.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"

namespace {

// Sets up small worlds by hand and times two operations on them: repeating a costume's LoadColor,
// and clearing then reloading a stage's placed objects. FreshStore comes first in both, because it
// empties the world and the named save folder before adding a DataManager that uses plain prefs.
// The managers and the objects they point to are then wired up directly, and no world frame is
// run, so whatever needs initialising is called explicitly. The stage benchmark places its objects
// once and afterwards relies on the saved slots alone.
DataManager* FreshStore(const char* name) {
  rt::World::Get().Clear();
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  DataManager::SetSaveFolderOverride(dir.string());
  auto* dm = rt::World::Get().CreateObject("DataManager")->AddComponent<DataManager>();
  dm->mySaveLoadType = DataManager::SaveLoadType::PlainPrefs;
  return dm;
}

void BM_RecolourCostumeSheet(benchmark::State& state) {
  FreshStore("ts_goods_bench_colour");
  rt::World::Get().CreateObject("GameManager")->AddComponent<GameManager>();
  std::string err;
  if (!rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  DataDictionary* dd = DataDictionary::Instance();
  dd->Init();
  // The lookup uses at(), so a dictionary without this id throws instead of timing an empty entry.
  CostumeInformation* dress = dd->goodsIdToGoodsInformation.at("Dress_Default")->myCostumeInformation.Get();
  dress->LoadColor();  // reads the pixel table once
  for (auto _ : state) dress->LoadColor();  // skin, cheek and two cloth slots: 16 palette indexes
  state.SetLabel("16 indexes, one upload each");
}
BENCHMARK(BM_RecolourCostumeSheet)->Unit(benchmark::kMicrosecond);

void BM_LoadStageWith50PlacedObjects(benchmark::State& state) {
  DataManager* dm = FreshStore("ts_goods_bench_build");
  auto* gm = rt::World::Get().CreateObject("GameManager")->AddComponent<GameManager>();
  // Game state, stage id and target stage are all set before the first object is placed, so
  // placing and loading work against the same stage.
  gm->gameState = GameManager::GameState::Stage;
  gm->nowStageId = "Sample";
  auto* um = rt::World::Get().CreateObject("UnitManager")->AddComponent<UnitManager>();
  rt::World::Get().CreateObject("TouchController")->AddComponent<TouchController>();
  auto* stage = rt::World::Get().CreateObject("Stage")->AddComponent<StageInformation>();
  stage->isStarted = true;
  gm->targetStageInformation = stage;
  auto* poolObj = rt::World::Get().CreateObject("CratePool");
  auto* pool = poolObj->AddComponent<PoolingManagerBase>();
  auto* tmpl = rt::World::Get().CreateObject("Crate", poolObj);
  // The crate under the pool is only the template that copies are made from, so it is kept
  // inactive.
  tmpl->SetActive(false);
  tmpl->SetLayer(rt::Layers::Register("Build"));
  tmpl->AddComponent<rt::BoxCollider2D>()->size = {16, 16};
  auto* bo = tmpl->AddComponent<BuildObject>();
  bo->isCanFlip = true;
  pool->poolObject = bo;
  // Object and pool go in at the same index of two parallel lists, and both must be filled before
  // Init runs.
  stage->buildObjectCollection.buildObjects.emplace_back(bo);
  stage->buildObjectCollection.buildObjectPoolingManagers.emplace_back(pool);
  stage->buildObjectCollection.Init();
  for (int i = 0; i < 50; ++i) {
    BuildObject* b = bo->PopObject<BuildObject>();
    // Fills ten columns by five rows with no tile used twice: i = 37 lands on tile (7, 3).
    rt::Vec2 c = MyExtensions::GetTilePositionToWorldPosition({i % 10, i / 10});
    TouchController::BuildLaunch(b, {c.x, c.y, 0}, true);
  }
  (void)dm;
  for (auto _ : state) {
    // The clear is part of the measured time. It removes the live objects but must leave their
    // slots, or LoadAll would have nothing to bring back on the next pass.
    um->ClearAllBuild();
    um->LoadAll();
  }
  // Looks at the result of the last pass, so a load that lost objects is reported as an error and
  // not as a fast time.
  if (um->buildObjects.size() != 50) state.SkipWithError("not 50 objects back");
  state.SetLabel("50 slots read back and placed (pooled copies)");
}
BENCHMARK(BM_LoadStageWith50PlacedObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
