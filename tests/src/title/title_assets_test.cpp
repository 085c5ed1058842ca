// The title scene and the prefabs of the title and the clear panel load
// cleanly: every field known, every reference found.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TitleTestWorld.h"
#include "engine/core/files.h"
#include "engine/loc/localization.h"

namespace {

class TitleAssetsTest : public TitleTestWorld {};

TEST_F(TitleAssetsTest, TitleSceneChecksClean) {
  std::vector<std::string> problems = rt::SceneLoader::Check("_Title");
  for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(TitleAssetsTest, PrefabsInstantiateCleanly) {
  for (const char* name :
       {"SelectPanel", "CoinTextPanel", "StageClearPanel", "InStageSpeedRunUI", "EventActionPort", "CoinParticle"}) {
    std::string error;
    EXPECT_NE(rt::SceneLoader::InstantiatePrefab(name, nullptr, &error), nullptr) << name << ": " << error;
  }
}

}  // namespace

namespace {

// The texts the title side asks for by key have words in every language: a
// key left on the empty entry (or a dialogue without lines) shows an empty
// box, which the table check alone does not see.
TEST_F(TitleAssetsTest, QuestionsAndTheSpeedRunLinesHaveWordsInEveryLanguage) {
  rt::Localization::Current().InitializeNow();
  auto text = rt::assets::Read("scenes/_Intro.json");
  ASSERT_TRUE(text);
  rt::Json scene = rt::Json::parse(*text);
  const rt::Json* manager = nullptr;
  for (const auto& o : scene["objects"])
    if (o.value("name", "") == "GameManager")
      for (const auto& c : o["components"])
        if (c.value("type", "") == "GameManager") manager = &c;
  ASSERT_NE(manager, nullptr);
  std::vector<std::string> keys = {manager->value("locale_askStageResetNormal", ""),
                                   manager->value("locale_askStageResetSpeedRun", "")};
  const rt::Json& lines = (*manager)["speedRunModeAddDialogue"]["dialougePieces"];
  EXPECT_GE(lines.size(), 1u) << "the speed-run explanation has lines";
  for (const auto& piece : lines) keys.push_back(piece.value("locale_str", ""));
  for (const char* locale : {"en", "ko"}) {
    ASSERT_TRUE(rt::Localization::Current().SetSelectedLocale(locale));
    for (const std::string& key : keys) {
      SCOPED_TRACE(std::string(locale) + " " + key);
      EXPECT_NE(key, "_Empty");
      EXPECT_FALSE(rt::Localization::Current().GetLocalizedString("LocaleTable", key).empty());
    }
  }
  rt::Localization::Current().SetSelectedLocale("en");
}

}  // namespace
