// Save store flush and load with a store of 2000 keys (a full game's worth and more).
// Flushes run on the real disk (synced) and, where it exists, on /dev/shm, where
// syncing costs nothing, to show the store's own share.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

constexpr int kKeys = 2000;

struct Folder {
  std::string path;
  explicit Folder(const char* base) {
    std::string pattern = std::string(base) + "/tilescape_prefs_bench_XXXXXX";
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

void FillStore(rt::PrefsStore& store) {
  for (int i = 0; i < kKeys; ++i) {
    std::string key = "StageSave.Stage" + std::to_string(i % 10) + ".Item" + std::to_string(i);
    switch (i % 5) {
      case 0: store.SetInt(key, i); break;
      case 1: store.SetFloat(key, static_cast<float>(i) * 0.5f); break;
      case 2: store.SetString(key, "goods-" + std::to_string(i)); break;
      case 3: store.SetBool(key, i % 2 == 0); break;
      case 4: store.SetVector2(key, {static_cast<float>(i), -static_cast<float>(i)}); break;
    }
  }
}

// One changed value, then a flush: what the once-a-second write does.
void BM_Flush(benchmark::State& state, rt::PrefsKind kind, const char* base) {
  rt::SetLogQuiet(true);
  Folder folder(base);
  if (folder.path.empty() || !std::filesystem::is_directory(folder.path)) {
    state.SkipWithError("no folder");
    return;
  }
  auto store = rt::OpenPrefsStore(kind, folder.path);
  FillStore(*store);
  store->Flush();
  int i = 0;
  for (auto _ : state) {
    store->SetInt("CoinValue", ++i);
    if (!store->Flush()) state.SkipWithError("flush failed");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(store->Path()));
}

void BM_Open(benchmark::State& state, rt::PrefsKind kind) {
  rt::SetLogQuiet(true);
  Folder folder("/tmp");
  if (folder.path.empty()) {
    state.SkipWithError("no folder");
    return;
  }
  {
    auto store = rt::OpenPrefsStore(kind, folder.path);
    FillStore(*store);
  }
  for (auto _ : state) {
    auto store = rt::OpenPrefsStore(kind, folder.path);
    // An open that found no file (or a damaged one) would be timed as a cheap empty store.
    if (store->Count() < kKeys) {
      state.SkipWithError("the store did not read back every key");
      break;
    }
  }
}

// The store's share of each frame over a long walk (30 000 frames, 500 s of
// play): the hero's position changes every frame and Tick runs every frame, so
// a write is handed over about once a second. The disk work runs on the
// store's writer thread; "longest_ms" is the slowest frame's store time (goal:
// under 4 ms), "over_4ms" how many frames took longer.
void BM_WalkFrames(benchmark::State& state, rt::PrefsKind kind, const char* base) {
  rt::SetLogQuiet(true);
  Folder folder(base);
  if (folder.path.empty() || !std::filesystem::is_directory(folder.path)) {
    state.SkipWithError("no folder");
    return;
  }
  constexpr int kFrames = 30000;
  double longest = 0, total = 0;
  int over = 0;
  for (auto _ : state) {
    auto store = rt::OpenPrefsStore(kind, folder.path);
    FillStore(*store);
    store->Flush();
    for (int f = 0; f < kFrames; ++f) {
      auto start = std::chrono::steady_clock::now();
      store->SetVector2("StageSave.School.HeroPosition", {static_cast<float>(f % 97), static_cast<float>(f % 89)});
      store->Tick(f / 60.0);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      longest = std::max(longest, ms);
      total += ms;
      over += ms > 4.0;
    }
    store->Flush();
  }
  state.counters["longest_ms"] = longest;
  state.counters["over_4ms"] = over;
  state.counters["mean_us"] = total * 1000.0 / (kFrames * static_cast<double>(state.iterations()));
}

BENCHMARK_CAPTURE(BM_WalkFrames, ProtectedFile_disk, rt::PrefsKind::ProtectedFile, "/tmp")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WalkFrames, ProtectedPrefs_disk, rt::PrefsKind::ProtectedPrefs, "/tmp")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Flush, ProtectedFile_disk, rt::PrefsKind::ProtectedFile, "/tmp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Flush, ProtectedFile_shm, rt::PrefsKind::ProtectedFile, "/dev/shm")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Flush, ProtectedPrefs_disk, rt::PrefsKind::ProtectedPrefs, "/tmp")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Flush, PlainPrefs_disk, rt::PrefsKind::PlainPrefs, "/tmp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Open, ProtectedFile, rt::PrefsKind::ProtectedFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Open, ProtectedPrefs, rt::PrefsKind::ProtectedPrefs)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Open, PlainPrefs, rt::PrefsKind::PlainPrefs)->Unit(benchmark::kMicrosecond);

}  // namespace
