// The title scene and the prefabs of the title and the clear panel load
// cleanly: every field known, every reference found.
#include <gtest/gtest.h>

#include "TitleTestWorld.h"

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
