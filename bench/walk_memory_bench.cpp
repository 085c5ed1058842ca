// Peak memory of every walkthrough: the whole headless process from a fresh
// save folder, as ctest runs it (goal: under 64 MB each). The figure is the
// kernel's peak resident size of the child; the time is its wall time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path Exe() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tilescape"; }

// Runs one walkthrough; false when it could not start or did not pass.
bool RunWalk(const fs::path& script, long& peakKb) {
  fs::path dir = fs::temp_directory_path() / ("ts_walk_memory_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string exe = Exe().string(), file = script.string(), save = dir.string();
  pid_t pid = ::fork();
  if (pid == 0) {
    int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
    }
    if (::chdir(TS_SOURCE_DIR) != 0) ::_exit(126);  // assets are read from the repo root
    ::execl(exe.c_str(), exe.c_str(), "--headless", "--script", file.c_str(), "--seed", "1", "--save-dir",
            save.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  bool ok = pid > 0 && ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  peakKb = usage.ru_maxrss;
  fs::remove_all(dir);
  return ok;
}

void BM_WalkPeakMemory(benchmark::State& state, fs::path script) {
  if (!fs::exists(Exe())) {
    state.SkipWithError("tilescape is not built");
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    long kb = 0;
    if (!RunWalk(script, kb)) {
      state.SkipWithError("the walkthrough failed");
      return;
    }
    peak = std::max(peak, kb);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

const bool registeredWalks = [] {
  std::vector<fs::path> scripts;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(TS_SOURCE_DIR) / "tests/walkthrough", ec))
    if (e.is_regular_file() && e.path().extension() == ".txt") scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());
  for (const fs::path& s : scripts)
    benchmark::RegisterBenchmark(("BM_WalkPeakMemory/" + s.stem().string()).c_str(), BM_WalkPeakMemory, s)
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->Iterations(1);
  return true;
}();

}  // namespace
