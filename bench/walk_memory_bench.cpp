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
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path Exe() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tilescape"; }

// The game options a walkthrough asks for in a line "# options: --debug", as ctest passes them.
std::vector<std::string> Options(const fs::path& script) {
  std::ifstream in(script);
  std::string line;
  std::vector<std::string> words;
  while (std::getline(in, line)) {
    if (line.rfind("# options: ", 0) != 0) continue;
    std::istringstream ws(line.substr(11));
    for (std::string w; ws >> w;) words.push_back(w);
    break;
  }
  return words;
}

// Runs one walkthrough; false when it could not start or did not pass.
bool RunWalk(const fs::path& script, long& peakKb) {
  fs::path dir = fs::temp_directory_path() / ("ts_walk_memory_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> args = {Exe().string(), "--headless", "--script", script.string(), "--seed", "1",
                                   "--save-dir", dir.string()};
  for (std::string& o : Options(script)) args.push_back(std::move(o));
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
    }
    if (::chdir(TS_SOURCE_DIR) != 0) ::_exit(126);  // assets are read from the repo root
    ::execv(argv[0], argv.data());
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
