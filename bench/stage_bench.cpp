// A frame of the sample stage with the hero walking back and forth across the
// first room (round the table), and the cost of one walk order's path.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tilemap.h"
#include "stage/ButtonObject.h"
#include "stage/CabinetDoor.h"
#include "stage/CharacterAnimationController.h"
#include "stage/CharacterSkinController.h"
#include "stage/CharacterMoveController.h"
#include "stage/EventActionDialogue.h"
#include "stage/EventActionGetItem.h"
#include "stage/EventActionPort.h"
#include "stage/EventActionSceneEvent.h"
#include "stage/EventObject.h"
#include "stage/FieldLockerEvent.h"
#include "stage/Hero.h"
#include "stage/HeroPathAgent.h"
#include "stage/ItemInformation.h"
#include "stage/PathGraphArea.h"
#include "stage/PathRequester.h"
#include "stage/PopEvent.h"
#include "stage/PopEventSampleSafeCode.h"
#include "stage/RoomInformation.h"
#include "stage/TouchThing.h"
#include "stage/MoveTargetFlag.h"
#include "stage/NavHost.h"
#include "stage/StageInformation.h"
#include "stage/TouchController.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The benchmark links the game library as a plain archive, so components the
// bench itself never names would not register: name the scene's types here.
void RegisterSceneTypes() {
  rt::Tilemap::RtRegisterType();
  rt::SpriteRenderer::RtRegisterType();
  rt::BoxCollider2D::RtRegisterType();
  rt::CircleCollider2D::RtRegisterType();
  rt::Rigidbody2D::RtRegisterType();
  StageInformation::RtRegisterType();
  RoomInformation::RtRegisterType();
  PathGraphArea::RtRegisterType();
  ItemInformation::RtRegisterType();
  EventObject::RtRegisterType();
  TouchThing::RtRegisterType();
  EventActionSceneEvent::RtRegisterType();
  EventActionGetItem::RtRegisterType();
  EventActionPort::RtRegisterType();
  CabinetDoor::RtRegisterType();
  PathRequester::RtRegisterType();
  HeroPathAgent::RtRegisterType();
  CharacterMoveController::RtRegisterType();
  Hero::RtRegisterType();
  CharacterAnimationController::RtRegisterType();
  CharacterSkinController::RtRegisterType();
  rt::Animator::RtRegisterType();
  rt::SortingGroup::RtRegisterType();
  EventActionDialogue::RtRegisterType();
  FieldLockerEvent::RtRegisterType();
  PopEvent::RtRegisterType();
  PopEventSampleSafeCode::RtRegisterType();
  ButtonObject::RtRegisterType();
  MoveTargetFlag::RtRegisterType();
}

struct SampleStage {
  CharacterMoveController* mover = nullptr;
  bool ok = false;

  SampleStage() {
    RegisterSceneTypes();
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
  for (auto _ : state) {
    if (!s.mover->isMoving) {
      s.mover->SearchPathAndMove(MyExtensions::GetTilePositionToWorldPosition(ends[next]), nullptr, nullptr,
                                 nullptr, false);
      next ^= 1;
    }
    rt::World::Get().Frame(kFrame);  // the Render system draws the frame
    r.Present();
  }
  r.Shutdown();
}
BENCHMARK(BM_SampleStageFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
