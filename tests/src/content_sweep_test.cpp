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
TEST_F(ContentSweep, EveryTextNamedByAScenePrefabOrTableExists) {
  std::vector<std::string> problems;
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                             const std::string& file) {
    if (j.is_array()) {
      for (const auto& e : j) walk(e, file);
      return;
    }
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key().rfind("locale_", 0) == 0) {
        std::string table = "LocaleTable", entry;
        if (it.value().is_string()) entry = it.value().get<std::string>();
        if (it.value().is_object()) {
          table = it.value().value("table", table);
          entry = it.value().value("entry", std::string());
        }
        if (!entry.empty() && entry != "_Empty")
          for (const auto& l : loc.Locales()) {
            const rt::StringTable* t = loc.FindTable(table, l.code);
            if (!t || !t->Find(entry))
              problems.push_back(file + ": " + it.key() + " names " + table + "/" + entry + ", missing in " + l.code);
          }
      }
      walk(it.value(), file);
    }
  };
  for (const char* dir : {"scenes", "prefabs"})
    for (const auto& path : rt::assets::List(dir, ".json")) {
      auto text = rt::assets::Read(path);
      ASSERT_TRUE(text) << path;
      nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
      if (j.is_discarded()) continue;  // reported by the scene and prefab sweeps
      walk(j, path);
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
