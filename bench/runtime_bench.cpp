// Frame costs that used to stall or grow with the scene: a song start, a fade
// frame, trigger checks and scene unload at 1x to 32x the sample stage, the
// longest frame of a long walk on the default store, and the boot to an
// interactive title (the whole headless process).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/output_backend.h"
#include "engine/core/log.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/graphics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/nav/NavHost.h"
#include "stage/touch/TouchController.h"

namespace {

constexpr double kFrame = 1.0 / 60;
using Clock = std::chrono::steady_clock;

// A sound device that takes every clip and plays nothing: what the main loop
// pays for a start on a real device, without one.
class SilentDevice : public rt::AudioOutput {
 public:
  int ChannelCount() const override { return 16; }
  int Play(std::shared_ptr<const rt::PcmClip> clip, int, float, bool) override {
    if (!clip || clip->samples.empty()) return -1;
    playing_ = std::move(clip);
    return 0;
  }
  void Stop(int) override { playing_.reset(); }
  void StopAll() override { playing_.reset(); }
  void Pause(int) override {}
  void Resume(int) override {}
  void SetVolume(int, float) override {}
  bool IsPlaying(int) const override { return playing_ != nullptr; }
  bool IsPaused(int) const override { return false; }
  double Position(int) const override { return 0; }
  void PauseDevice(bool) override {}
  void Step(double) override {}
  bool IsNull() const override { return false; }
  const std::vector<rt::AudioRecord>& Records() const override { return none_; }
  void ClearRecords() override {}

 private:
  std::shared_ptr<const rt::PcmClip> playing_;
  std::vector<rt::AudioRecord> none_;
};

// First use of a song as a scene load does it (the clip field is read), then
// its start on the device: the main loop's share of a song start.
void BM_SongStart(benchmark::State& state) {
  rt::SetLogQuiet(true);
  SilentDevice device;
  rt::OutputAudioBackend backend(device, false);
  const char* name = state.range(0) == 0 ? "music/title" : "music/stage_sample";
  for (auto _ : state) {
    rt::AudioClipRef clip = rt::AudioClips::Get(name);
    if (!clip) {
      state.SkipWithError("no song");
      return;
    }
    int voice = backend.Play(clip, {});
    benchmark::DoNotOptimize(voice);
    state.PauseTiming();
    clip->Pcm();  // let the worker finish outside the timing
    backend.Update(0);
    backend.Stop(voice);
    rt::AudioClips::Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SongStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// A frame with a full-screen fade cover showing: a 4 x 4 sprite scaled to a
// cover far larger than the screen, as the pop-up block cover is, at 540 x 960.
void BM_FadeFrame(benchmark::State& state) {
  rt::SetLogQuiet(true);
  rt::World::Get().Clear();
  auto device = rt::CreateSoftwareGraphics(540, 960);
  rt::Renderer& r = rt::Renderer::Get();
  r.Init(*device);
  r.SetPixelPerfectWorld(true);
  rt::World::Get().CreateObject("Cam")->AddComponent<rt::Camera>()->backgroundColor = {0.2f, 0.2f, 0.25f, 1};
  auto white = rt::Texture::Create("white", 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) white->SetPixel(x, y, rt::Color::White());
  white->Apply();
  rt::GameObject* cover = rt::World::Get().CreateObject("Cover");
  cover->transform.SetLocalScale({1200, 400, 1});
  auto* sr = cover->AddComponent<rt::SpriteRenderer>();
  sr->sprite = rt::Sprite::Create(white, {0, 0, 4, 4});
  sr->color = {0.05f, 0.05f, 0.1f, 0.6f};
  for (auto _ : state) {
    rt::World::Get().Frame(kFrame);
    r.Present();
  }
  r.Shutdown();
  rt::World::Get().Clear();
}
BENCHMARK(BM_FadeFrame)->Unit(benchmark::kMicrosecond);

// The sample stage with its hero, loaded `copies` times side by side.
struct Stages {
  CharacterMoveController* mover = nullptr;
  std::vector<rt::Scene*> scenes;
  bool ok = false;
  std::filesystem::path dir;

  explicit Stages(int copies, DataManager::SaveLoadType store = DataManager::SaveLoadType::PlainPrefs) {
    rt::SetLogQuiet(true);
    rt::World::Get().Clear();
    dir = std::filesystem::temp_directory_path() / ("ts_runtime_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataManager::SetSaveFolderOverride(dir.string());
    auto* dm = rt::World::Get().CreateObject("DataManager")->AddComponent<DataManager>();
    dm->mySaveLoadType = store;
    auto* gm = rt::World::Get().CreateObject("GameManager")->AddComponent<GameManager>();
    gm->gameState = GameManager::GameState::Stage;
    gm->nowStageId = "Sample";
    std::string err;
    rt::GameObject* hero = rt::SceneLoader::InstantiatePrefab("StageHero", nullptr, &err);
    rt::GameObject* flag = rt::SceneLoader::InstantiatePrefab("MoveTargetFlag", nullptr, &err);
    if (!hero || !flag) return;
    gm->hero = hero->GetComponent<Hero>();
    mover = hero->GetComponent<CharacterMoveController>();
    mover->targetFlag = flag->GetComponent<MoveTargetFlag>();
    auto* tc = rt::World::Get().CreateObject("TouchController")->AddComponent<TouchController>();
    tc->isOn = true;
    tc->characterMoveController = mover;
    if (!Load(copies)) return;
    rt::World::Get().Frame(kFrame);
    NavHost::ScanNow();
    ok = true;
  }
  bool Load(int copies) {
    for (int i = 0; i < copies; ++i) {
      std::string err;
      rt::Scene* s = rt::SceneLoader::LoadNow("StageSample", rt::LoadMode::Additive, &err);
      if (!s) return false;
      // Side by side, as rooms of a larger stage are, not stacked on one spot.
      for (rt::GameObject* root : s->Roots()) {
        rt::Vec3 p = root->transform.Position();
        root->transform.SetPosition({p.x + 1000.0f * static_cast<float>(scenes.size()), p.y, p.z});
      }
      scenes.push_back(s);
    }
    return true;
  }
  ~Stages() {
    rt::World::Get().Clear();
    DataManager::SetSaveFolderOverride("");
    std::filesystem::remove_all(dir);
  }
};

// One physics step's trigger check with `copies` sample stages loaded.
void BM_Triggers(benchmark::State& state) {
  Stages s(static_cast<int>(state.range(0)));
  if (!s.ok) {
    state.SkipWithError("sample stage did not load");
    return;
  }
  for (auto _ : state) rt::Physics2D::Step();
  state.counters["objects"] = static_cast<double>(rt::World::Get().ComponentCount());
}
BENCHMARK(BM_Triggers)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMicrosecond);

// Unloading `copies` sample stages (loaded outside the timing), then one more
// unload of a single stage after them: the second shows whether a large scene
// leaves later unloads slower.
void BM_Unload(benchmark::State& state) {
  Stages s(0);
  if (!s.ok) {
    state.SkipWithError("sample stage did not load");
    return;
  }
  int copies = static_cast<int>(state.range(0));
  double afterUs = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.scenes.clear();
    s.Load(copies);
    state.ResumeTiming();
    for (rt::Scene* sc : s.scenes) rt::World::Get().UnloadScene(sc);
    state.PauseTiming();
    s.scenes.clear();
    s.Load(1);
    auto t0 = Clock::now();
    rt::World::Get().UnloadScene(s.scenes.front());
    afterUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    ++rounds;
    s.scenes.clear();
    state.ResumeTiming();
  }
  state.counters["next_unload_us"] = rounds ? afterUs / static_cast<double>(rounds) : 0;
}
BENCHMARK(BM_Unload)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten minutes of walking round the first room's table on the default store
// (sealed single file, flushed within a second of a change): the longest frame.
void BM_LongWalkLongestFrame(benchmark::State& state) {
  Stages s(1, DataManager::SaveLoadType::ProtectedFile);
  if (!s.ok) {
    state.SkipWithError("sample stage did not load");
    return;
  }
  const rt::Vec2i ends[2] = {{-3, -5}, {-2, 1}};
  const int frames = static_cast<int>(state.range(0)) * 60 * 60;
  double longest = 0, total = 0;
  int longestAt = 0;
  for (auto _ : state) {
    int next = 0;
    for (int f = 0; f < frames; ++f) {
      auto t0 = Clock::now();
      if (!s.mover->isMoving) {
        s.mover->SearchPathAndMove(MyExtensions::GetTilePositionToWorldPosition(ends[next]), nullptr, nullptr,
                                   nullptr, false);
        next ^= 1;
      }
      rt::World::Get().Frame(kFrame);
      double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      if (us > longest) longest = us, longestAt = f;
      total += us;
    }
  }
  state.counters["longest_us"] = longest;
  state.counters["longest_at_frame"] = longestAt;
  state.counters["mean_us"] = total / frames;
}
BENCHMARK(BM_LongWalkLongestFrame)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// The headless executable from start to the interactive title (the boot
// walkthrough), as a whole process.
void BM_BootToTitle(benchmark::State& state) {
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tilescape";
  std::filesystem::path script = std::filesystem::path(TS_SOURCE_DIR) / "tests/walkthrough/boot.txt";
  if (!std::filesystem::exists(exe)) {
    state.SkipWithError("tilescape is not built");
    return;
  }
  auto dir = std::filesystem::temp_directory_path() / ("ts_boot_bench_" + std::to_string(::getpid()));
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string cmd = "'" + exe.string() + "' --headless --seed 1 --script '" + script.string() + "' --save-dir '" +
                      dir.string() + "' >/dev/null 2>&1";
    state.ResumeTiming();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("boot walkthrough failed");
      break;
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BootToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
