/*
 * Checks the normal life of a preferences store: typed values, deletes, delayed writes, failing
 * writes, the debug dump, and the choice of the save folder. The store tests run once for each
 * kind of store, and mostly write through one store, close it, and open a second one on the same
 * folder to see what reached the disk. Time is passed in through Tick, so the delay is tested
 * without real waiting; WaitForWriter then lets the background write finish before the result is
 * checked.
 */
#include <cfloat>

#include <nlohmann/json.hpp>
#include <climits>
#include <cmath>
#include <limits>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "tests/engine/prefs/prefs_test_util.h"

namespace {

using namespace prefs_test;
using rt::LogLevel;
using rt::PrefsKind;
using rt::PrefsValue;
using rt::Vec2;

// NaN is not equal to itself, so entries that hold it can be compared with Same but not with ==.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Every type, with the values that break naive encodings.
Snapshot EveryType() {
  // JSON has no number for NaN or infinity, negative zero compares equal to zero and so loses its
  // sign unnoticed, and FLT_TRUE_MIN is lost if small values are flushed to zero. The string with
  // a zero byte is built with its length, as a plain literal would end at "a". The empty key is a
  // valid key.
  return {
      {"CoinValue", I(2000)},
      {"int.min", I(INT_MIN)},
      {"int.max", I(INT_MAX)},
      {"int.neg", I(-1)},
      {"float.tenth", F(0.1f)},
      {"float.neg0", F(-0.0f)},
      {"float.max", F(FLT_MAX)},
      {"float.tiny", F(FLT_TRUE_MIN)},
      {"float.inf", F(-kInf)},
      {"float.nan", F(kNaN)},
      {"StageClearTimePeak.Stage1", F(-1)},
      {"string.empty", S("")},
      {"string.korean", S("코인을 모았다 ✓")},
      {"string.escapes", S("quote\" back\\ nl\n tab\t")},
      {"string.nul", S(std::string("a\0b", 3))},
      {"string.long", S(std::string(5000, 'x'))},
      {"lastFreeAdCoinClickTimeSaver", S("2026-12-25T23:59:01Z")},
      {"IsStageClear.Stage1", B(true)},
      {"Customizing.Goods.IsDressNew", B(false)},
      {"MyRoom.HeroPosition", V(-78.5f, 42.25f)},
      {"StageSave.TimeAttackMode.Stage1.HeroPosition.TimeAttackMode.", V(0, 0)},
      {"vector.odd", V(kNaN, kInf)},
      {"", I(7)},
      {"키 이름/with \"odd\" chars", S("값")},
  };
}

class PrefsStoreTest : public testing::TestWithParam<PrefsKind> {
 protected:
  std::unique_ptr<rt::PrefsStore> Open() { return rt::OpenPrefsStore(GetParam(), dir.path); }
  TempFolder dir;
  LogRecorder log;
};

TEST_P(PrefsStoreTest, EveryTypeSurvivesCloseAndReopen) {
  const Snapshot values = EveryType();
  {
    auto store = Open();
    Fill(*store, values);
    // Compared once in memory and again after reopening, so a failure shows whether setting or
    // storing a value broke it.
    EXPECT_TRUE(Same(Take(*store), values));
    EXPECT_TRUE(store->Flush());
  }
  auto store = Open();
  EXPECT_TRUE(Same(Take(*store), values)) << Describe(*store);
  EXPECT_EQ(store->GetInt("CoinValue"), 2000);
  EXPECT_EQ(store->GetString("string.nul"), std::string("a\0b", 3));
  EXPECT_TRUE(store->GetBool("IsStageClear.Stage1"));
  EXPECT_EQ(store->GetVector2("MyRoom.HeroPosition"), Vec2(-78.5f, 42.25f));
  // Loading must not count as a change, or each start would write the files again.
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(log.Problems(), 0) << log.All();
}

// There is no Flush here on purpose: the closing brace destroys the store, and that alone must
// write the changes.
TEST_P(PrefsStoreTest, ClosingWritesPendingChanges) {
  {
    auto store = Open();
    store->SetInt("CoinValue", 5);
    store->SetVector2("MyRoom.HeroPosition", {3, 4});
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("CoinValue"), 5);
  EXPECT_EQ(store->GetVector2("MyRoom.HeroPosition"), Vec2(3, 4));
}

TEST_P(PrefsStoreTest, DeletesSurviveReopen) {
  {
    auto store = Open();
    Fill(*store, {{"a", I(1)}, {"b", B(true)}, {"c", V(1, 2)}});
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("b");
    // Deleting a key that does not exist is allowed and does nothing to the other entries.
    store->DeleteKey("never-set");
    ASSERT_TRUE(store->Flush());
  }
  {
    auto store = Open();
    EXPECT_TRUE(Same(Take(*store), {{"a", I(1)}, {"c", V(1, 2)}})) << Describe(*store);
    // Left to the closing write. The next open must find an empty store, and must not bring the
    // old entries back from the backup.
    store->DeleteAll();
    EXPECT_EQ(store->Count(), 0u);
  }
  EXPECT_EQ(Open()->Count(), 0u);
}

TEST_P(PrefsStoreTest, ReadingAnotherTypeGivesTheDefault) {
  const Snapshot stored = {{"int", I(3)}, {"float", F(2.5f)}, {"string", S("7")}, {"bool", B(true)},
                           {"vector2", V(1, 2)}};
  auto store = Open();
  Fill(*store, stored);
  for (const auto& [key, value] : stored) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store->HasKey(key));
    // For each stored entry just one getter may return the value and the other four must return
    // their defaults. There is no conversion: the string "7" read as an int gives -9. The defaults
    // differ from the stored values, so the two cases cannot be confused.
    EXPECT_EQ(store->GetInt(key, -9), key == "int" ? 3 : -9);
    EXPECT_EQ(store->GetFloat(key, -9.5f), key == "float" ? 2.5f : -9.5f);
    EXPECT_EQ(store->GetString(key, "dflt"), key == "string" ? "7" : "dflt");
    EXPECT_EQ(store->GetBool(key, false), key == "bool");
    EXPECT_EQ(store->GetVector2(key, {-1, -1}), key == "vector2" ? Vec2(1, 2) : Vec2(-1, -1));
  }
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing", 11), 11);

  // A set of another type replaces the entry, also on disk.
  store->SetString("int", "now text");
  ASSERT_TRUE(store->Flush());
  // Assigning directly would open the new store before the old one is closed, so the old one is
  // closed first.
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("int", -1), -1);
  EXPECT_EQ(store->GetString("int"), "now text");
}

TEST_P(PrefsStoreTest, TickWritesAChangeAboutOneSecondLater) {
  auto store = Open();
  store->Tick(100.0);
  EXPECT_FALSE(store->IsDirty());

  store->SetInt("CoinValue", 1);
  // The first tick after a change starts the wait, here at 100.0. At 100.9 the write is not yet
  // due, at 101.0 it is.
  store->Tick(100.0);
  store->Tick(100.9);
  EXPECT_TRUE(store->IsDirty());
  // A second store on the same folder shows what is on disk, not what the first one holds in
  // memory. It changes nothing, so it has nothing to write when it closes.
  EXPECT_EQ(rt::OpenPrefsStore(GetParam(), dir.path)->GetInt("CoinValue", -1), -1);
  store->SetInt("CoinValue", 2);  // a later change does not push the write back
  store->Tick(101.0);
  // The tick only hands the write over, so the files and the dirty state can be checked only once
  // the writer is done.
  store->WaitForWriter();
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(rt::OpenPrefsStore(GetParam(), dir.path)->GetInt("CoinValue", -1), 2);

  store->SetInt("CoinValue", 2);  // unchanged: nothing to write
  EXPECT_FALSE(store->IsDirty());

  // The loop clock restarting (a smaller time) starts the wait again.
  store->SetInt("CoinValue", 3);
  store->Tick(200.0);
  // Time jumps back from 200 to 5, so the second is counted from 5: 5.5 is too early and 6.0 is
  // due. Measured from 200, the write would stay away for a very long time.
  store->Tick(5.0);
  store->Tick(5.5);
  EXPECT_TRUE(store->IsDirty());
  store->Tick(6.0);
  store->WaitForWriter();
  EXPECT_FALSE(store->IsDirty());
}

// A frame hands the write over and goes on; the disk work happens elsewhere.
// Flush (pause, quit) still waits until the write is on disk.
TEST_P(PrefsStoreTest, TickNeverWaitsForTheDiskButFlushDoes) {
  auto store = Open();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> writes{0};
  // Holds each write until the promise is set; after that writes pass straight through. The hook
  // refers to locals that are destroyed before the store, so the Flush below must leave nothing to
  // write.
  store->SetBeforeWriteHookForTests([&] {
    released.wait();
    ++writes;
  });
  store->SetInt("CoinValue", 1);
  store->Tick(0);
  store->Tick(1.5);  // returns although the writer is held
  EXPECT_TRUE(store->IsDirty());
  EXPECT_EQ(writes.load(), 0);
  EXPECT_EQ(rt::OpenPrefsStore(GetParam(), dir.path)->GetInt("CoinValue", -1), -1);

  // Changed while the write of 1 is still held. Flush must not be content with that older write,
  // but has to bring 2 to disk as well.
  store->SetInt("CoinValue", 2);
  // Flush blocks this thread until the writer gets through, so another thread has to release it;
  // otherwise the test would hang.
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release.set_value();
  });
  EXPECT_TRUE(store->Flush());
  later.join();
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(rt::OpenPrefsStore(GetParam(), dir.path)->GetInt("CoinValue", -1), 2);
  // Leaves open whether the two changes go out in one write or in two.
  EXPECT_GE(writes.load(), 1);
}

// A save folder that stops taking writes: one line, one call to the handler
// (the game tells the player), quiet retries, and all of it written once it can be.
TEST_P(PrefsStoreTest, AnUnwritableFolderIsToldOnceAndRetriedQuietly) {
  auto store = Open();
  ASSERT_TRUE(store->Flush());
  int told = 0;
  store->SetWriteProblemHandler([&](const std::string&) { ++told; });
  const std::string blocker = store->Path() + ".tmp";  // a folder where the new file must go
  std::filesystem::create_directory(blocker);
  log.Clear();
  store->SetInt("CoinValue", 7);
  // 40 ticks over 10 seconds give room for several retries. Waiting for the writer after each tick
  // keeps every failure in step with the test's clock.
  for (double t = 0; t < 10; t += 0.25) {
    store->Tick(t);
    store->WaitForWriter();
  }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();
  EXPECT_TRUE(log.Has(LogLevel::Error, store->Path())) << log.All();
  EXPECT_TRUE(store->WritesFailing());
  EXPECT_TRUE(store->IsDirty());
  // A direct Flush reports the failure through its result, but must not add a second error line.
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();

  std::filesystem::remove(blocker);
  // The clock goes on from 10, since a smaller time would restart the wait. A retry has to come
  // within these 12 ticks, without a new change to set it off.
  for (double t = 10; t < 13; t += 0.25) {
    store->Tick(t);
    store->WaitForWriter();
  }
  EXPECT_FALSE(store->WritesFailing());
  EXPECT_FALSE(store->IsDirty());
  EXPECT_TRUE(log.Has(LogLevel::Info, "written again")) << log.All();
  EXPECT_EQ(rt::OpenPrefsStore(GetParam(), dir.path)->GetInt("CoinValue", -1), 7);
  EXPECT_EQ(told, 1);
}

TEST_P(PrefsStoreTest, AFolderThatCannotBeMadeKeepsTheStoreInMemory) {
  WriteBytes(dir.File("blocker"), "a file, not a folder");
  // The path leads through a regular file, so the folder cannot be created whatever rights the
  // user has.
  const std::string folder = dir.File("blocker") + "/save";
  auto store = rt::OpenPrefsStore(GetParam(), folder);
  EXPECT_TRUE(log.Has(LogLevel::Error, folder)) << log.All();
  store->SetInt("CoinValue", 9);
  EXPECT_EQ(store->GetInt("CoinValue"), 9);
  // Clears the error from opening, so the one checked below must come from Flush.
  log.Clear();
  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(store->IsDirty());
  EXPECT_TRUE(log.Has(LogLevel::Error, store->Path())) << log.All();
  store->Tick(0);
  store->Tick(5);  // retried quietly or with a line; never throws
}

TEST_P(PrefsStoreTest, DumpShowsTypedEntries) {
  auto store = Open();
  Fill(*store, {{"CoinValue", I(3)}, {"IsStageClear.Stage1", B(true)}, {"MyRoom.HeroPosition", V(1.5f, -2)},
                {"ratio", F(0.1f)}});
  nlohmann::json dump = store->DumpJson();
  EXPECT_EQ(dump["kind"], rt::PrefsKindName(GetParam()));
  EXPECT_EQ(dump["file"], store->Path());
  EXPECT_EQ(dump["entries"]["CoinValue"], nlohmann::json({{"int", 3}}));
  EXPECT_EQ(dump["entries"]["IsStageClear.Stage1"], nlohmann::json({{"bool", true}}));
  EXPECT_EQ(dump["entries"]["MyRoom.HeroPosition"]["vector2"], nlohmann::json::array({1.5, -2.0}));
  // 0.1f widened to double would print as 0.10000000149011612, so the dump has to use the short
  // form of the float.
  EXPECT_EQ(dump["entries"]["ratio"]["float"].dump(), "0.1");
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PrefsStoreTest, testing::ValuesIn(kAllKinds), KindParamName);

// The plain file is meant to be read and edited by hand.
TEST(PlainPrefsFile, IsReadableAndHandEditsLoad) {
  TempFolder dir;
  LogRecorder log;
  {
    auto store = rt::OpenPrefsStore(PrefsKind::PlainPrefs, dir.path);
    Fill(*store, {{"CoinValue", I(200)}, {"IsStageClear.Stage1", B(true)}, {"MyRoom.HeroPosition", V(1, 2)},
                  {"name", S("영희")}});
    ASSERT_TRUE(store->Flush());
  }
  const std::string path = dir.File(rt::PrefsFileName(PrefsKind::PlainPrefs));
  auto doc = nlohmann::json::parse(ReadBytes(path));
  EXPECT_EQ(doc["version"], 1);
  // A reference into doc, so the edits below change the document that is written back.
  auto& entries = doc["entries"];
  EXPECT_EQ(entries["CoinValue"]["int"], 200);
  EXPECT_EQ(entries["IsStageClear.Stage1"]["bool"], true);
  EXPECT_EQ(entries["name"]["string"], "영희");

  entries["CoinValue"]["int"] = 999;
  entries["bad.type"] = {{"colour", 1}};
  // 1e12 is far beyond the range of a 32-bit int. It must be refused, not cut down to some other
  // number.
  entries["bad.int"] = {{"int", 1e12}};
  entries["bad.value"] = {{"bool", "yes"}};
  entries["float.from.int"] = {{"float", 3}};
  WriteBytes(path, doc.dump(1));

  // Bad entries are dropped one by one, each with a warning that names its key, while the good
  // ones still load. A whole number is accepted for a float.
  auto store = rt::OpenPrefsStore(PrefsKind::PlainPrefs, dir.path);
  EXPECT_EQ(store->GetInt("CoinValue"), 999);
  EXPECT_EQ(store->GetFloat("float.from.int"), 3.0f);
  EXPECT_TRUE(store->GetBool("IsStageClear.Stage1"));
  EXPECT_EQ(store->GetVector2("MyRoom.HeroPosition"), Vec2(1, 2));
  for (const char* bad : {"bad.type", "bad.int", "bad.value"}) {
    EXPECT_FALSE(store->HasKey(bad));
    EXPECT_TRUE(log.Has(LogLevel::Warning, std::string("\"") + bad + "\"")) << log.All();
  }
  EXPECT_TRUE(log.Has(LogLevel::Warning, path));
}

// Save folder resolution reads the environment; restore it afterwards.
class SaveFolderTest : public testing::Test {
 protected:
  // Copies the values, because a pointer from getenv may no longer be valid after setenv. An unset
  // variable is kept apart from an empty one, so TearDown can unset it again.
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (auto& [name, v] : saved_) {
      if (v)
        ::setenv(name.c_str(), v->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  TempFolder dir;
  LogRecorder log;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SaveFolderTest, PicksTheFirstSourceGivenAndCreatesIt) {
  ::setenv("XDG_DATA_HOME", dir.File("xdg").c_str(), 1);
  ::setenv("HOME", dir.File("home").c_str(), 1);
  // Folders given directly are used as they are; "tilescape" is added only to the one from the
  // environment. HOME is set throughout, so the last case also shows that XDG_DATA_HOME goes
  // before it.
  struct Case {
    std::string explicitDir, platformDir, expected;
  } cases[] = {
      {dir.File("given/deeper"), dir.File("platform"), dir.File("given/deeper")},
      {"", dir.File("platform"), dir.File("platform")},
      {"", "", dir.File("xdg") + "/tilescape"},
  };
  for (const auto& c : cases) {
    auto folder = rt::ResolveSaveFolder(c.explicitDir, c.platformDir);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
  }
}

TEST_F(SaveFolderTest, FallsBackToHomeWhenXdgIsUnsetOrRelative) {
  ::setenv("HOME", dir.path.c_str(), 1);
  // The null entry stands for an unset variable. A relative path is ignored, as it would depend on
  // the directory the program was started from.
  for (const char* xdg : {static_cast<const char*>(nullptr), "relative/data"}) {
    if (xdg)
      ::setenv("XDG_DATA_HOME", xdg, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    auto folder = rt::ResolveSaveFolder("");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, dir.path + "/.local/share/tilescape");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
  }
}

TEST_F(SaveFolderTest, AFolderThatCannotBeMadeIsAnError) {
  WriteBytes(dir.File("blocker"), "x");
  EXPECT_FALSE(rt::ResolveSaveFolder(dir.File("blocker")).has_value());
  EXPECT_TRUE(log.Has(LogLevel::Error, dir.File("blocker"))) << log.All();
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  // With no folder given and neither variable set there is no place left to choose, so the result
  // is empty and not a guess.
  EXPECT_FALSE(rt::ResolveSaveFolder("").has_value());
}

}  // namespace
