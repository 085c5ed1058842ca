// A frame of the sample stage with the hero walking back and forth across the
// first room (round the table), the same stage idle, and the walking frame drawn.
// The game is linked whole, so every component the scene names is registered.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "engine/platform/graphics.h"
#include "engine/render/renderer.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/nav/NavHost.h"
#include "stage/touch/TouchController.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct SampleStage {
  CharacterMoveController* mover = nullptr;
  bool ok = false;

  SampleStage() {
    rt::World::Get().Clear();
    auto dir = std::filesystem::temp_directory_path() / "ts_stage_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataManager::SetSaveFolderOverride(dir.string());
    auto* dm = rt::World::Get().CreateObject("DataManager")->AddComponent<DataManager>();
    dm->mySaveLoadType = DataManager::SaveLoadType::PlainPrefs;
    auto* gm = rt::World::Get().CreateObject("GameManager")->AddComponent<GameManager>();
    gm->gameState = GameManager::GameState::Stage;
    gm->nowStageId = "Sample";
    std::string err;
    rt::GameObject* hero = rt::SceneLoader::InstantiatePrefab("StageHero", nullptr, &err);
    rt::GameObject* flag = rt::SceneLoader::InstantiatePrefab("MoveTargetFlag", nullptr, &err);
    if (!hero || !flag) {
      rt::LogError("stage bench: {}", err);
      return;
    }
    gm->hero = hero->GetComponent<Hero>();
    mover = hero->GetComponent<CharacterMoveController>();
    mover->targetFlag = flag->GetComponent<MoveTargetFlag>();
    auto* tc = rt::World::Get().CreateObject("TouchController")->AddComponent<TouchController>();
    tc->isOn = true;
    tc->characterMoveController = mover;
    if (!rt::SceneLoader::LoadNow("StageSample", rt::LoadMode::Additive, &err)) {
      rt::LogError("stage bench: {}", err);
      return;
    }
    rt::World::Get().Frame(kFrame);
    NavHost::ScanNow();
    ok = true;
  }
  ~SampleStage() {
    rt::World::Get().Clear();
    DataManager::SetSaveFolderOverride("");
  }
};

void BM_SampleStageFrameWalking(benchmark::State& state) {
  SampleStage s;
  if (!s.ok) {
    state.SkipWithError("sample stage did not load");
    return;
  }
  const rt::Vec2i ends[2] = {{-3, -5}, {-2, 1}};  // a walk that goes round the table
  int next = 0;
  int64_t orders = 0;
  for (auto _ : state) {
    if (!s.mover->isMoving) {
      s.mover->SearchPathAndMove(MyExtensions::GetTilePositionToWorldPosition(ends[next]), nullptr, nullptr,
                                 nullptr, false);
      next ^= 1;
      ++orders;
    }
    rt::World::Get().Frame(kFrame);
  }
  state.counters["walks"] = static_cast<double>(orders);
}
BENCHMARK(BM_SampleStageFrameWalking)->Unit(benchmark::kMicrosecond);

void BM_SampleStageIdleFrame(benchmark::State& state) {
  SampleStage s;
  if (!s.ok) {
    state.SkipWithError("sample stage did not load");
    return;
  }
  for (auto _ : state) rt::World::Get().Frame(kFrame);
}
BENCHMARK(BM_SampleStageIdleFrame)->Unit(benchmark::kMicrosecond);

// The walking frame drawn as the game draws it: the software renderer at 3x,
// the world at 180 x 320 scaled up once.
void BM_SampleStageFrameDrawn(benchmark::State& state) {
  SampleStage s;
  if (!s.ok) {
    state.SkipWithError("sample stage did not load");
    return;
  }
  auto device = rt::CreateSoftwareGraphics(540, 960);
  rt::Renderer& r = rt::Renderer::Get();
  r.Init(*device);
  r.SetPixelPerfectWorld(true);
  const rt::Vec2i ends[2] = {{-3, -5}, {-2, 1}};
  int next = 0;
  const int64_t drawnBefore = r.FramesDrawn();
  for (auto _ : state) {
    if (!s.mover->isMoving) {
      s.mover->SearchPathAndMove(MyExtensions::GetTilePositionToWorldPosition(ends[next]), nullptr, nullptr,
                                 nullptr, false);
      next ^= 1;
    }
    rt::World::Get().Frame(kFrame);  // the Render system draws the frame
    r.Present();
  }
  state.counters["quads"] = r.LastFrame().quads;
  // A frame the Render system skipped would make this the logic alone.
  if (r.FramesDrawn() - drawnBefore < static_cast<int64_t>(state.iterations()))
    state.SkipWithError("frames went undrawn");
  r.Shutdown();
}
BENCHMARK(BM_SampleStageFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
