// The stage check fails on each fault it looks for: one small fixture per fault
// (tests/tools/stage_check_fixtures/), each naming what it must report in
// "_expect" (the clean fixture expects nothing). The shipped scenes and prefabs
// are checked by the ctest entry stage_check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/scene/world.h"
#include "tools/stage_check/stage_check.h"

namespace {

namespace fs = std::filesystem;
// Runs the stage checker over the fixture folder and compares its problems with what each fixture
// expects. SetUp loads the fixtures under the asset paths the checker reads and installs them as
// the asset source, the test walks that same map, and TearDown puts the plain folder source back.
// The path is relative, so the test depends on the working directory.
constexpr const char* kFixtures = "tests/tools/stage_check_fixtures";

// The fixtures as scenes, maps and prefabs, over the real assets.
class FixtureAssets : public rt::AssetSource {
 public:
  // Keyed by asset path, such as "scenes/foo.json". An entry here wins over a real asset of the
  // same path.
  std::map<std::string, std::string> files;
  rt::FolderAssetSource folder{rt::assets::FindDefaultRoot()};
  std::optional<std::string> Read(const std::string& path) override {
    if (auto it = files.find(path); it != files.end()) return it->second;
    return folder.Read(path);
  }
  // Lists the real folder only, so fixtures can be read by path but do not turn up in listings.
  std::vector<std::string> List(const std::string& dir, const std::string& suffix) override {
    return folder.List(dir, suffix);
  }
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class StageCheckFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Audio::UseNullBackend();
    auto src = std::make_unique<FixtureAssets>();
    // Borrowed: ownership moves to SetSource below, and the pointer is good only until TearDown
    // replaces the source.
    assets = src.get();
    for (auto& e : fs::directory_iterator(kFixtures)) {
      std::string stem = e.path().stem().string(), ext = e.path().extension().string();
      if (ext == ".tmj") assets->files["maps/" + e.path().filename().string()] = Slurp(e.path());
      else if (stem.rfind("prefab_", 0) == 0) assets->files["prefabs/" + stem + ".json"] = Slurp(e.path());
      else assets->files["scenes/" + stem + ".json"] = Slurp(e.path());
    }
    rt::assets::SetSource(std::move(src));
  }
  void TearDown() override {
    rt::assets::SetSource(std::make_unique<rt::FolderAssetSource>(rt::assets::FindDefaultRoot()));
    rt::World::Get().Clear();
  }
  FixtureAssets* assets = nullptr;
};

TEST_F(StageCheckFaults, EachFixtureFailsWithItsFaultAndTheCleanOnePasses) {
  int fixtures = 0;
  for (auto& [path, text] : std::map<std::string, std::string>(assets->files)) {
    if (path.rfind("maps/", 0) == 0) continue;
    SCOPED_TRACE(path);
    ++fixtures;
    // For "scenes/foo.json" the slash is at 6 and the dot at 10, so this takes 3 characters from
    // 7: "foo".
    std::string stem = path.substr(path.find('/') + 1, path.rfind('.') - path.find('/') - 1);
    bool prefab = path.rfind("prefabs/", 0) == 0;
    auto problems = prefab ? stagecheck::CheckPrefab(stem) : stagecheck::CheckScene(stem);
    std::string all;
    for (auto& p : problems) all += "\n  " + p.ToString();
    // A missing "_expect" comes back as null, which marks a clean fixture.
    nlohmann::json expect = nlohmann::json::parse(text)["_expect"];
    if (expect.is_null()) {
      EXPECT_TRUE(problems.empty()) << all;
      continue;
    }
    // A fault may be reported against another file than the fixture itself, which "file" then
    // names.
    std::string file = expect.value("file", path);
    bool found = false;
    // One match is enough and further problems are allowed. File and path must be equal, the
    // message need only contain the text.
    for (auto& p : problems)
      found = found || (p.file == file && p.path == expect["path"].get<std::string>() &&
                        p.message.find(expect["message"].get<std::string>()) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << file << ": " << expect["path"].get<std::string>() << ": "
                       << expect["message"].get<std::string>() << "\ngot:" << all;
  }
  // Keeps an empty or thinned-out folder from passing with little or nothing checked.
  EXPECT_GE(fixtures, 10);
}

}  // namespace
