// The shipped boot with a damaged save folder: a truncated, empty or edited
// save file, a lost or broken sealing key, or both copies of the save gone bad
// still reach the title with a working store, and the log names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GameCoreTestWorld.h"
#include "core/FirstLoadingScene.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/loader.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const fs::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << s;
}

struct Files {
  fs::path save, key;
};

class DamagedSaveTest : public GameCoreTestWorld {
 protected:
  // Boots the shipped scenes until the title is up and the boot is done.
  bool BootToTitle() {
    rt::World::Get().Clear();
    std::string err;
    if (!rt::SceneLoader::LoadNow("_Boot", rt::LoadMode::Single, &err)) {
      ADD_FAILURE() << err;
      return false;
    }
    for (int i = 0; i < 3000; ++i) {
      Frame();
      GameManager* gm = GameManager::Instance();
      FirstLoadingScene* boot = gm ? gm->firstLoadingScene.Get() : nullptr;
      rt::Scene* s = rt::World::Get().ActiveScene();
      if (boot && boot->bootDone && !gm->isLoading && s && s->Name() == "_Title") return true;
    }
    return false;
  }
  rt::PrefsStore* Store() {
    DataManager* dm = DataManager::Instance();
    return dm ? dm->Store() : nullptr;
  }
  // Boots, stores a value, and shuts down with the files written.
  void MakeSave(const std::string& key, int value) {
    ASSERT_TRUE(BootToTitle());
    ASSERT_NE(Store(), nullptr);
    Store()->SetInt(key, value);
    DataManager::Instance()->WriteCoreSave();
    ASSERT_TRUE(Store()->Flush() || !Store()->IsDirty());
    rt::World::Get().Clear();
  }
  fs::path SaveFile() const { return dir / rt::PrefsFileName(rt::PrefsKind::ProtectedFile); }
  fs::path KeyFile() const { return dir / rt::kPrefsKeyFileName; }
};

TEST_F(DamagedSaveTest, BootReachesTheTitleAndTheStoreWorksAgain) {
  struct Case {
    const char* name;
    std::function<void(const Files&)> damage;
    const char* loggedFile;  // "save" or "key": which file the log must name
  };
  const std::vector<Case> cases = {
      {"truncated save", [](const Files& f) {
         std::string s = ReadAll(f.save);
         WriteAll(f.save, s.substr(0, s.size() / 2));
       }, "save"},
      {"empty save", [](const Files& f) { WriteAll(f.save, ""); }, "save"},
      {"flipped bytes", [](const Files& f) {
         std::string s = ReadAll(f.save);
         for (size_t i = s.size() / 3; i < s.size(); i += 7) s[i] = static_cast<char>(s[i] ^ 0x5a);
         WriteAll(f.save, s);
       }, "save"},
      {"save deleted", [](const Files& f) { fs::remove(f.save); }, "save"},
      {"key deleted", [](const Files& f) { fs::remove(f.key); }, "key"},  // restored from its twin
      {"key garbled", [](const Files& f) { WriteAll(f.key, "not a key\n"); }, "key"},
      {"save and backup junk", [](const Files& f) {
         WriteAll(f.save, std::string(300, '\x7f'));
         WriteAll(f.save.string() + ".bak", "{\"half\": ");
       }, "save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    MakeSave("probeBefore", 1);
    MakeSave("probeBefore", 2);  // a second write leaves a backup as well
    ASSERT_TRUE(fs::exists(SaveFile()));
    c.damage({SaveFile(), KeyFile()});

    rt::LogCapture log;
    ASSERT_TRUE(BootToTitle()) << "the boot did not reach the title";
    std::string named = std::string(c.loggedFile) == "key" ? KeyFile().string() : SaveFile().string();
    EXPECT_TRUE(log.Contains(named)) << "no log line names " << named;
    ASSERT_NE(Store(), nullptr);
    // What was saved before is either recovered from the backup or gone, never garbage.
    int before = Store()->GetInt("probeBefore", 0);
    EXPECT_TRUE(before == 0 || before == 1 || before == 2) << before;
    // One file damaged: the other copy holds the last write, so nothing is lost.
    if (std::string(c.name) != "save and backup junk") {
      EXPECT_EQ(before, 2);
    }

    // The damaged folder takes new saves: the next start reads them back.
    Store()->SetInt("probeAfter", 9);
    DataManager::Instance()->WriteCoreSave();
    rt::World::Get().Clear();
    ASSERT_TRUE(BootToTitle());
    ASSERT_NE(Store(), nullptr);
    EXPECT_EQ(Store()->GetInt("probeAfter", 0), 9);
    rt::World::Get().Clear();
  }
}

}  // namespace
