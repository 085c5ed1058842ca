// The content sweep: every scene, prefab, string table, sound, song, art file
// and animation controller under assets/ loads cleanly, every reference in
// them resolves, every text exists in every locale, and every character of
// every text is in the shipped font. New files are picked up by themselves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/CapitalFormatter.h"
#include "core/ReulFormatter.h"
#include "engine/anim/anim_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/loc/localization.h"
#include "engine/media/font_cmap.h"
#include "engine/media/music.h"
#include "engine/media/pixel_art.h"
#include "engine/media/sfx.h"
#include "engine/platform/image_io.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace {

constexpr const char* kFont = "fonts/NanumSquareR.ttf";

std::string Stem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "\n  " + l;
  return s;
}

class ContentSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::World::Get().Clear();
    rt::Audio::UseNullBackend();
    previous_ = rt::Localization::Install(&loc);
    CapitalFormatter::Register(loc);
    ReulFormatter::Register(loc);
    loc.InitializeNow();
  }
  void TearDown() override {
    rt::World::Get().Clear();
    rt::Localization::Install(previous_);
  }
  rt::Localization loc;

 private:
  rt::Localization* previous_ = nullptr;
};

TEST_F(ContentSweep, EverySceneLoadsAndItsReferencesResolve) {
  auto scenes = rt::assets::List("scenes", ".json");
  EXPECT_FALSE(scenes.empty());
  // Stage scenes name goods through the data dictionary, which the boot keeps
  // loaded for the whole run.
  rt::World& w = rt::World::Get();
  w.SetActiveScene(w.CreateScene("boot data"));
  ASSERT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary"), nullptr);
  std::vector<std::string> problems;
  for (const auto& path : scenes)
    for (const auto& e : rt::SceneLoader::Check(Stem(path))) problems.push_back(path + ": " + e);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Each prefab alone: its types, fields and values. A prefab may point at objects
// of the scene that places it (or at its parent); such references are checked
// where a scene places it, by the scene sweep.
TEST_F(ContentSweep, EveryPrefabInstancesCleanly) {
  std::vector<std::string> problems;
  for (const auto& path : rt::assets::List("prefabs", ".json")) {
    std::string name = Stem(path);
    std::string error;
    std::string scene = R"({"format": 1, "objects": [{"prefab": ")" + name + R"("}]})";
    if (!rt::SceneLoader::LoadFromText("Sweep_" + name, scene, path, rt::LoadMode::Additive, &error)) {
      size_t from = 0;
      while (from < error.size()) {
        size_t nl = error.find('\n', from);
        std::string line = error.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        from = nl == std::string::npos ? error.size() : nl + 1;
        if (line.empty()) continue;
        if (line.find(": no object at '") != std::string::npos) continue;
        problems.push_back(path + ": " + line);
      }
    }
    rt::World::Get().Clear();
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ContentSweep, StringTablesAreCompleteInEveryLocaleAndWellFormed) {
  EXPECT_TRUE(loc.IsDone());
  EXPECT_GE(loc.Locales().size(), 2u) << "English and Korean at least";
  std::vector<std::string> problems;
  for (const auto& p : loc.CheckTables()) problems.push_back(p.ToString());
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ContentSweep, EveryCharacterOfEveryTextIsInTheFont) {
  rt::FontCoverage font = rt::LoadFontCoverage(kFont);
  ASSERT_TRUE(font.Ok()) << rt::FormatErrors(font.errors);
  std::vector<std::string> problems;
  for (const rt::StringTable* t : loc.Tables())
    for (const auto& [entry, text] : t->entries) {
      auto missing = font.codepoints.Missing(text);
      if (missing.empty()) continue;
      std::string names;
      for (char32_t c : missing) names += " " + rt::CodepointName(c);
      problems.push_back(t->file + ": " + entry + ":" + names);
    }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Localised-string fields ("locale_..." in scenes and prefabs) name entries of
// the string tables; each named entry must exist.
// Calls `onField` for every object member of `j` at any depth; JSON nested
// deeper than the game reads is a problem, not a stack overflow.
void WalkFields(const nlohmann::json& j, const std::string& file, int depth,
                const std::function<void(const std::string& key, const nlohmann::json& value)>& onField,
                std::vector<std::string>& problems) {
  if (depth > rt::kMaxJsonDepth) {
    problems.push_back(file + ": nests deeper than " + std::to_string(rt::kMaxJsonDepth) + " levels");
    return;
  }
  if (j.is_array()) {
    for (const auto& e : j) WalkFields(e, file, depth + 1, onField, problems);
    return;
  }
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    onField(it.key(), it.value());
    WalkFields(it.value(), file, depth + 1, onField, problems);
  }
}

TEST(ContentSweepWalk, DeepJsonTheGameReadsIsWalkedAndDeeperIsAProblem) {
  auto deep = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\": ";
    text += "{\"locale_x\": \"e\"}";
    for (int i = 0; i < levels; ++i) text += "}";
    return text;
  };
  // As deep as the game reads: walked to the bottom.
  nlohmann::json j;
  std::string err;
  ASSERT_TRUE(rt::ParseAssetJson(deep(rt::kMaxJsonDepth - 10), j, err)) << err;
  std::vector<std::string> problems;
  int seen = 0;
  auto count = [&](const std::string& k, const nlohmann::json&) { seen += k == "locale_x"; };
  WalkFields(j, "deep.json", 0, count, problems);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(problems.empty());
  // Far deeper: the game refuses it, and so would the walk, without a crash.
  EXPECT_FALSE(rt::ParseAssetJson(deep(100000), j, err));
  nlohmann::json nested = "leaf";
  for (int i = 0; i < rt::kMaxJsonDepth + 5; ++i) nested = nlohmann::json::array({std::move(nested)});
  WalkFields(nested, "deeper.json", 0, count, problems);
  EXPECT_EQ(problems.size(), 1u);
}

// Localised-string fields ("locale_..." in scenes and prefabs) name entries of
// the string tables; each named entry must exist.
TEST_F(ContentSweep, EveryTextNamedByAScenePrefabOrTableExists) {
  std::vector<std::string> problems;
  auto check = [&](const std::string& file) {
    return [&, file](const std::string& key, const nlohmann::json& value) {
      if (key.rfind("locale_", 0) != 0) return;
      std::string table = "LocaleTable", entry;
      if (value.is_string()) entry = value.get<std::string>();
      if (value.is_object()) {
        table = value.value("table", table);
        entry = value.value("entry", std::string());
      }
      if (!entry.empty() && entry != "_Empty")
        for (const auto& l : loc.Locales()) {
          const rt::StringTable* t = loc.FindTable(table, l.code);
          if (!t || !t->Find(entry))
            problems.push_back(file + ": " + key + " names " + table + "/" + entry + ", missing in " + l.code);
        }
    };
  };
  for (const char* dir : {"scenes", "prefabs"})
    for (const auto& path : rt::assets::List(dir, ".json")) {
      auto text = rt::assets::Read(path);
      ASSERT_TRUE(text) << path;
      nlohmann::json j;
      std::string err;
      if (!rt::ParseAssetJson(*text, j, err)) continue;  // reported by the scene and prefab sweeps
      WalkFields(j, path, 0, check(path), problems);
    }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ContentSweep, EverySoundAndSongSynthesisesWithoutFaults) {
  auto sounds = rt::assets::List("sounds", ".sfx");
  EXPECT_FALSE(sounds.empty());
  std::vector<std::string> problems;
  for (const auto& path : sounds) {
    rt::SoundLoad s = rt::LoadSfx(path);
    if (!s.Ok()) problems.push_back(rt::FormatErrors(s.errors));
    if (s.clip.samples.empty()) problems.push_back(path + ": no samples");
  }
  for (const auto& path : rt::assets::List("music", ".song")) {
    rt::SoundLoad s = rt::LoadMusic(path);
    if (!s.Ok()) problems.push_back(rt::FormatErrors(s.errors));
    if (s.clip.samples.empty()) problems.push_back(path + ": no samples");
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ContentSweep, EveryArtFileAndAnimationLoads) {
  std::vector<std::string> problems;
  for (const auto& path : rt::assets::List("art", ".art")) {
    rt::PixelArt art = rt::LoadPixelArt(path);
    if (!art.Ok()) problems.push_back(rt::FormatErrors(art.errors));
  }
  for (const auto& path : rt::assets::List("art", ".png")) {
    auto bytes = rt::assets::Read(path);
    rt::DecodedImage img;
    std::string error;
    if (!bytes || !rt::DecodeImage(*bytes, img, error)) problems.push_back(path + ": " + error);
  }
  for (const auto& path : rt::assets::List("anim", ".json")) {
    auto text = rt::assets::Read(path);
    std::vector<std::string> errors;
    if (!text || !rt::AnimatorController::Parse(*text, path, &errors)) problems.push_back(path + ": does not load");
    for (const auto& e : errors) problems.push_back(e);
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

}  // namespace
