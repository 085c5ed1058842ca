// A killed process must lose nothing that was flushed: a child keeps changing
// and flushing the store, and is killed at random moments, mostly mid-write.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/random.h"
#include "tests/engine/prefs/prefs_test_util.h"

namespace {

using namespace prefs_test;
using rt::PrefsKind;
using rt::PrefsValue;
using rt::Vec2;

constexpr int kKills = 200;
constexpr int kSlots = 30;

// The store's content after step `step` of the child, a function of the step
// alone: each step rewrites some keys, one slot of kSlots, and adds or deletes "even".
Snapshot Expected(int step) {
  Snapshot s;
  if (step < 0) return s;
  s.emplace("step", PrefsValue(std::in_place_type<int>, step));
  s.emplace("name", PrefsValue(std::in_place_type<std::string>, "단계-" + std::to_string(step)));
  s.emplace("ratio", PrefsValue(std::in_place_type<float>, static_cast<float>(step) * 0.25f));
  s.emplace("odd", PrefsValue(std::in_place_type<bool>, step % 2 == 1));
  s.emplace("pos", PrefsValue(std::in_place_type<Vec2>, static_cast<float>(step), -0.5f * static_cast<float>(step)));
  // Bulk, so that a write takes long enough to be cut into.
  s.emplace("pad", PrefsValue(std::in_place_type<std::string>, std::string(4096, static_cast<char>('a' + step % 26))));
  if (step % 2 == 0) s.emplace("even", PrefsValue(std::in_place_type<std::string>, "yes"));
  for (int m = 0; m < kSlots && m <= step; ++m)
    s.emplace("slot" + std::to_string(m), PrefsValue(std::in_place_type<int>, step - (step - m) % kSlots));
  return s;
}

void ApplyStep(rt::PrefsStore& store, int step) {
  Snapshot next = Expected(step);
  for (const char* key : {"step", "name", "ratio", "odd", "pos", "pad"}) Set(store, key, next.at(key));
  if (step % 2 == 0)
    store.SetString("even", "yes");
  else
    store.DeleteKey("even");
  store.SetInt("slot" + std::to_string(step % kSlots), step);
}

// Continues from whatever the store holds; after each successful flush appends
// the step to `sidePath`. Runs until killed.
[[noreturn]] void RunChild(PrefsKind kind, const std::string& folder, const std::string& sidePath) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  rt::SetLogSink(nullptr);
  rt::SetLogQuiet(true);
  auto store = rt::OpenPrefsStore(kind, folder);
  int side = ::open(sidePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (side < 0) ::_exit(2);
  auto record = [side](int step) {
    std::string line = std::to_string(step) + "\n";
    if (::write(side, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(4);
  };
  // What the store holds was flushed, though the last child may have died before saying so.
  int step = store->GetInt("step", -1);
  if (step >= 0) record(step);
  for (++step;; ++step) {
    ApplyStep(*store, step);
    if (!store->Flush()) ::_exit(3);
    record(step);
  }
}

// The last step the child recorded as flushed; a line cut by the kill does not count.
int LastRecorded(const std::string& sidePath) {
  std::string text = ReadBytes(sidePath);
  size_t end = text.rfind('\n');
  if (end == std::string::npos) return -1;
  size_t start = text.rfind('\n', end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stoi(text.substr(start, end - start));
}

class PrefsCrashTest : public testing::TestWithParam<PrefsKind> {};

TEST_P(PrefsCrashTest, KilledWhileFlushingLosesNothingFlushed) {
  TempFolder dir;
  const std::string side = dir.File("flushed.log");
  rt::Random rng(20261225 + static_cast<int>(GetParam()));
  int lastStep = -1;
  for (int round = 0; round < kKills; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) RunChild(GetParam(), dir.path, side);
    ::usleep(static_cast<useconds_t>(rng.Range(0, 6000)));
    if (round % 20 == 19) {
      // Now and then let a flush land first, so a slow machine (or a sanitizer
      // build) still makes progress instead of dying before every first flush.
      const int before = LastRecorded(side);
      for (int i = 0; i < 400 && LastRecorded(side) <= before; ++i) ::usleep(5000);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << ": the child stopped by itself, exit code "
        << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    // Opens cleanly: no damaged file, no backup needed.
    LogRecorder log;
    auto store = rt::OpenPrefsStore(GetParam(), dir.path);
    ASSERT_EQ(log.Problems(), 0) << "round " << round << ":\n" << log.All();

    // Every recorded flush is there (a stronger check than "what was flushed a
    // second before the kill"), and the content is exactly one flushed state:
    // the last recorded one, or the one whose record the kill cut off.
    const int recorded = LastRecorded(side);
    const int step = store->GetInt("step", -1);
    ASSERT_GE(step, recorded) << "round " << round;
    ASSERT_LE(step, recorded + 1) << "round " << round;
    ASSERT_GE(step, lastStep) << "round " << round;
    ASSERT_TRUE(Same(Take(*store), Expected(step))) << "round " << round << ": " << Describe(*store);
    lastStep = step;
  }
  EXPECT_GT(lastStep, 0) << "no flush ever finished; the kills came too early";
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PrefsCrashTest, testing::ValuesIn(kAllKinds), KindParamName);

}  // namespace
