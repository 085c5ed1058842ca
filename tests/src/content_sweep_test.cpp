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
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/actions/TapAnswer.h"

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

// Every scene and prefab file that parses, with its path (a file that does not
// parse is reported by the scene and prefab sweeps).
void ForEachSceneAndPrefab(const std::function<void(const std::string& path, const nlohmann::json& j)>& each) {
  for (const char* dir : {"scenes", "prefabs"})
    for (const auto& path : rt::assets::List(dir, ".json")) {
      auto text = rt::assets::Read(path);
      EXPECT_TRUE(text) << path;
      if (!text) continue;
      nlohmann::json j;
      std::string err;
      if (rt::ParseAssetJson(*text, j, err)) each(path, j);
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
  ForEachSceneAndPrefab([&](const std::string& path, const nlohmann::json& j) { WalkFields(j, path, 0, check(path), problems); });
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// The dialogue box shows as many lines as its text rectangle holds and cuts
// the rest, so every line the box plays must fit, in every locale, laid out
// with the real font at the phone's usual scale.
TEST_F(ContentSweep, EveryDialogueLineFitsTheDialogueBox) {
  rt::PlatformOptions o;
  o.width = 540;
  o.height = 960;
  auto platform = rt::Platform::CreateNull(o);
  ASSERT_TRUE(rt::Renderer::Get().Init(*platform));
  struct ShutdownAtEnd {
    ~ShutdownAtEnd() { rt::Renderer::Get().Shutdown(); }
  } shutdown;

  rt::World& w = rt::World::Get();
  w.SetActiveScene(w.CreateScene("dialogue box"));
  rt::GameObject* hub = rt::SceneLoader::InstantiatePrefab("UIHub");
  ASSERT_NE(hub, nullptr);
  rt::GameObject* textGo = hub->Find("Dialogue/Box/Text");
  ASSERT_NE(textGo, nullptr);
  rt::Text* box = textGo->GetComponent<rt::Text>();
  ASSERT_NE(box, nullptr);
  rt::Vec2 size = textGo->GetComponent<rt::RectTransform>()->Size();
  // As many lines as the box shows whole; the probe lays out every line.
  rt::Text& probe = *box;
  probe.verticalOverflow = rt::VerticalWrapMode::Truncate;
  probe.text = "A";
  for (int i = 0; i < 20; ++i) probe.text += "\nA";
  int holds = probe.LayoutFor(size).lineCount;
  ASSERT_GT(holds, 0);
  probe.verticalOverflow = rt::VerticalWrapMode::Overflow;

  // (file, entry) of every line a dialogue plays: scene and prefab pieces,
  // item explanations (the item panel plays them), and lines the code plays.
  std::vector<std::pair<std::string, std::string>> lines;
  std::set<std::string> itemNames;
  std::vector<std::string> problems;
  auto entryOf = [](const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object()) return v.value("entry", std::string());
    return std::string();
  };
  ForEachSceneAndPrefab([&](const std::string& path, const nlohmann::json& j) {
    WalkFields(j, path, 0, [&](const std::string& key, const nlohmann::json& value) {
      if (key == "dialougePieces" && value.is_array())
        for (const auto& piece : value)
          if (piece.is_object() && piece.contains("locale_str")) lines.emplace_back(path, entryOf(piece["locale_str"]));
      if (key == "locale_itemExplain") lines.emplace_back(path, entryOf(value));
      if (key == "locale_itemName") itemNames.insert(entryOf(value));
    }, problems);
  });
  for (const char* entry : {TapAnswer::kItemNoUseKey, "build_heroOnTile"}) lines.emplace_back("(code)", entry);

  for (const auto& l : loc.Locales()) {
    const rt::StringTable* t = loc.FindTable("LocaleTable", l.code);
    ASSERT_NE(t, nullptr) << l.code;
    // Placeholders get the longest item name, so a got-item line fits any item.
    std::string longName;
    for (const auto& n : itemNames)
      if (const std::string* s = t->Find(n); s && s->size() > longName.size()) longName = *s;
    auto fill = [&](std::string s) {
      for (size_t at = s.find('{'); at != std::string::npos; at = s.find('{', at)) {
        size_t end = s.find('}', at);
        if (end == std::string::npos) break;
        std::string name = s.substr(at + 1, end - at - 1);
        std::string value = name.find("article") != std::string::npos ? (l.code == "en" ? "an " : "")
                            : name.find("itemName") != std::string::npos ? longName
                                                                        : "00000000";
        if (name.find(":Reul") != std::string::npos) value += "을";
        s.replace(at, end - at + 1, value);
        at += value.size();
      }
      return s;
    };
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& [file, entry] : lines) {
      if (entry.empty() || entry == "_Empty" || !seen.insert({file, entry}).second) continue;
      const std::string* s = t->Find(entry);
      if (!s) continue;  // reported by the text-exists sweep
      probe.text = fill(*s);
      int needs = probe.LayoutFor(size).lineCount;
      if (needs > holds)
        problems.push_back(file + ": " + entry + " (" + l.code + ") needs " + std::to_string(needs) + " lines, the box holds " +
                           std::to_string(holds));
    }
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
