// The family house as authored: it loads, every knob keeps its level under a
// name of its own, nine cushions in at most five colours, and a speed-run
// start redraws the cushions with digits that follow their counts.
#include <gtest/gtest.h>

#include <set>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/loader.h"
#include "stages/home/ApartCandles.h"
#include "stages/home/ApartComputer.h"
#include "stages/home/ApartRules.h"
#include "stages/home/ApartStove.h"

namespace {

class ApartSceneTest : public StagePlayTestWorld {
 protected:
  rt::GameObject* Load() {
    std::string err;
    rt::Scene* s = rt::SceneLoader::LoadNow("StageApart", rt::LoadMode::Additive, &err);
    EXPECT_NE(s, nullptr) << err;
    return rt::World::Get().FindByPath("StageApart");
  }
  template <typename T>
  std::vector<T*> All(rt::GameObject* root) {
    std::vector<T*> out;
    std::function<void(rt::GameObject*)> walk = [&](rt::GameObject* g) {
      for (T* c : g->template GetComponents<T>()) out.push_back(c);
      for (rt::GameObject* ch : g->Children()) walk(ch);
    };
    walk(root);
    return out;
  }
};

TEST_F(ApartSceneTest, KnobsAndMirrorsEachSaveUnderTheirOwnName) {
  rt::GameObject* root = Load();
  ASSERT_NE(root, nullptr);
  std::set<std::string> names;
  auto knobs = All<ApartBurnerStone>(root);
  EXPECT_EQ(knobs.size(), 3u);
  std::set<int> slots;
  for (auto* k : knobs) {
    EXPECT_TRUE(names.insert(k->burnerPartLevelSaver.SaveName).second) << k->burnerPartLevelSaver.SaveName;
    EXPECT_TRUE(slots.insert(k->myPasswordIndex).second) << "code slot " << k->myPasswordIndex;
  }
  for (auto* m : All<ApartDeskMirror>(root))
    EXPECT_TRUE(names.insert(m->indexUpSaver.SaveName).second) << m->indexUpSaver.SaveName;
}

TEST_F(ApartSceneTest, NineCushionsInAtMostFiveColoursWhoseCountsAreTheCode) {
  rt::GameObject* root = Load();
  ASSERT_NE(root, nullptr);
  auto pcs = All<PopEventApartPC>(root);
  ASSERT_EQ(pcs.size(), 1u);
  PopEventApartPC* pc = pcs[0];
  EXPECT_EQ(pc->cushionColorSavers.size(), 9u);
  EXPECT_EQ(pc->apartFieldCushions.size(), 9u);
  EXPECT_LE(pc->answerSavers.size(), 5u);
  int colours = static_cast<int>(pc->answerSavers.size());
  EXPECT_TRUE(apart::CushionCountsAccepted(apart::CountColours(pc->defaultCushionColors, colours)));
  // Normal play: the digits are the counts of the scene's colours.
  gm->isReset = true;
  gm->playMode = GameManager::PlayMode::Normal;
  pc->DoInit();
  std::vector<int> counts = apart::CountColours(pc->defaultCushionColors, colours);
  for (int c = 0; c < colours; ++c) EXPECT_EQ(pc->answerSavers[c].GetValue(), counts[c]);
  // Speed-run over many seeds: always a fair code that the cushions show.
  gm->playMode = GameManager::PlayMode::SpeedRun;
  rt::Random random;
  InputArrayPassword::SetDrawRandom(&random);
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    random.Seed(seed);
    pc->DoInit();
    std::vector<int> drawn;
    for (auto& s : pc->cushionColorSavers) drawn.push_back(s.GetValue());
    std::vector<int> n = apart::CountColours(drawn, colours);
    ASSERT_TRUE(apart::CushionCountsAccepted(n)) << "seed " << seed;
    for (int c = 0; c < colours; ++c) ASSERT_EQ(pc->answerSavers[c].GetValue(), n[c]) << "seed " << seed;
  }
  InputArrayPassword::SetDrawRandom(nullptr);
}

TEST_F(ApartSceneTest, ATableTooShortForItsCodeIsALoadErrorNamingTheObject) {
  struct Case {
    const char* components;
    const char* says;
  } cases[] = {
      {R"({"type": "PopEventApartBunrnerPuzzle", "passwordKindsLength": 3, "soundLevels": [0.2, 0.5]})", "soundLevels"},
      {R"({"type": "PopEventApartPC", "cushionColorSavers": [{}, {}, {}], "answerSavers": [{}]})", "exactly 9 cushions"},
      {R"({"type": "PopEventDish", "passwordKindsLength": 3, "foodStackInformations": [{}]})", "foodStackInformations"},
      {R"({"type": "SleepLightCollection", "passwordKindsLength": 3, "sleepLightInformations": [{}, {}]})", "sleepLightInformations"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::string err;
    std::string text = std::string(R"({"objects": [{"name": "Piece", "components": [)") + c.components + "]}]}";
    rt::SetLogQuiet(true);
    rt::Scene* s = rt::SceneLoader::LoadFromText("T", text, "scenes/T.json", rt::LoadMode::Additive, &err);
    rt::SetLogQuiet(false);
    EXPECT_EQ(s, nullptr);
    EXPECT_NE(err.find("scenes/T.json: Piece"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
  // The TV's flame pictures are counted against the knobs they show.
  struct TvCase {
    const char* sets;
    const char* says;
  } tvCases[] = {
      {R"(["Set0", "Set1"])", "one flame set per knob (3), has 2"},
      {R"(["Set0", "Set1", "Short"])", "tvFireSets[2]: one flame picture per knob level (3), has 2"},
  };
  for (const TvCase& c : tvCases) {
    SCOPED_TRACE(c.says);
    std::string tvErr;
    std::string text = std::string(R"({"objects": [
      {"name": "Knobs", "components": [{"type": "PopEventApartBunrnerPuzzle", "passwordKindsLength": 3, "passwordLength": 3, "soundLevels": [0, 0.5, 1]}]},
      {"name": "Tv", "components": [{"type": "PopEventApartTv", "popEventApartBurner": "Knobs", "tvFireSets": )") +
                       c.sets + R"(}]},
      {"name": "Set0", "components": [{"type": "TvFireSet", "fireSets": ["A", "B", "C"]}]},
      {"name": "Set1", "components": [{"type": "TvFireSet", "fireSets": ["A", "B", "C"]}]},
      {"name": "Short", "components": [{"type": "TvFireSet", "fireSets": ["A", "B"]}]},
      {"name": "A"}, {"name": "B"}, {"name": "C"}]})";
    rt::SetLogQuiet(true);
    rt::Scene* s = rt::SceneLoader::LoadFromText("T", text, "scenes/T.json", rt::LoadMode::Additive, &tvErr);
    rt::SetLogQuiet(false);
    EXPECT_EQ(s, nullptr);
    EXPECT_NE(tvErr.find("scenes/T.json: Tv"), std::string::npos) << tvErr;
    EXPECT_NE(tvErr.find(c.says), std::string::npos) << tvErr;
  }
  // Six colours can never pass the cushion rule.
  std::string err;
  std::string six = R"({"objects": [{"name": "Pc", "components": [{"type": "PopEventApartPC", "cushionColorSavers": [{}, {}, {}, {}, {}, {}, {}, {}, {}], "answerSavers": [{}, {}, {}, {}, {}, {}]}]}]})";
  rt::SetLogQuiet(true);
  EXPECT_EQ(rt::SceneLoader::LoadFromText("T", six, "scenes/T.json", rt::LoadMode::Additive, &err), nullptr);
  rt::SetLogQuiet(false);
  EXPECT_NE(err.find("1 to 5 colours"), std::string::npos) << err;
}

}  // namespace
