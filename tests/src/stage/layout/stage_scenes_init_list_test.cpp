// Every stage scene, started fresh: each object that restores its state on a
// stage load (an InitFace) is on its stage's init list, or among its
// exceptions when another object starts it (a pile inside a puzzle, a mirror
// pile). One left off keeps its first look over the saved state after a
// restart, so the player sees progress undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../StagePlayTestWorld.h"
#include "engine/core/files.h"
#include "engine/scene/world.h"
#include "stage/hero/InitFace.h"
#include "stage/layout/StageInformation.h"
#include "stage/popitems/ItemStackParent.h"

namespace {

// "StageClub", "StageSchool", ...: every stage scene in the assets folder.
std::vector<std::string> StageScenes() {
  std::vector<std::string> out;
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::path(rt::assets::FindDefaultRoot()) / "scenes";
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    std::string stem = e.path().stem().string();
    if (e.path().extension() == ".json" && stem.rfind("Stage", 0) == 0) out.push_back(stem);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class StageScenesInitListTestBase : public StagePlayTestWorld {};

class StageScenesInitListTest : public StagePlayTestWorld, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->nowStageId = GetParam().substr(5);
    UseSoundPool();
  }
};

TEST(StageScenesInitList, TheStageScenesAreFound) {
  std::vector<std::string> scenes = StageScenes();
  for (const char* s : {"StageClub", "StageSample", "StageSchool", "StageTutorial"})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), s), scenes.end()) << s;
}

// "path (type)" of every InitFace under root that is neither on the stage's
// init list nor among its exceptions (the ones their owner starts).
std::vector<std::string> Unlisted(rt::GameObject* root, const StageInformation& info) {
  std::vector<std::string> out;
  auto listed = [&](rt::Component* c) {
    InitFaceRef ref(c);
    for (const auto* list : {&info.initFaces, &info.exceptionInitFaces})
      if (std::find(list->begin(), list->end(), ref) != list->end()) return true;
    return false;
  };
  std::function<void(rt::GameObject*, const std::string&)> walk = [&](rt::GameObject* g, const std::string& path) {
    for (rt::Component* c : g->GetComponents<rt::Component>())
      if (dynamic_cast<InitFace*>(c) && !listed(c)) out.push_back(path + " (" + c->TypeName() + ")");
    for (rt::GameObject* ch : g->Children()) walk(ch, path + "/" + ch->Name());
  };
  walk(root, root->Name());
  return out;
}

// The check itself, on a small stage: a restoring pile left off is named;
// listed and excepted ones are not.
TEST_F(StageScenesInitListTestBase, AnObjectLeftOffBothListsIsNamed) {
  rt::GameObject* root = MakeObj("StageTiny");
  auto* info = root->AddComponent<StageInformation>();
  rt::GameObject* room = MakeObj("Room", root);
  auto* listed = MakeObj("Listed", room)->AddComponent<ItemStackParent>();
  auto* owned = MakeObj("Owned", room)->AddComponent<ItemStackParent>();
  MakeObj("Forgotten", room)->AddComponent<ItemStackParent>();
  info->initFaces.emplace_back(listed);
  info->exceptionInitFaces.emplace_back(owned);
  EXPECT_EQ(Unlisted(root, *info), (std::vector<std::string>{"StageTiny/Room/Forgotten (ItemStackParent)"}));
}

TEST_P(StageScenesInitListTest, EveryRestoringObjectIsOnTheInitList) {
  rt::GameObject* root = LoadStageScene(GetParam());
  ASSERT_NE(root, nullptr);
  StageInformation* info = One<StageInformation>(root);
  ASSERT_NE(info, nullptr);
  gm->isReset = true;
  info->StageStart();
  Frames(2);
  for (const std::string& miss : Unlisted(root, *info))
    ADD_FAILURE() << miss
                  << " restores its state but is on neither the init list nor its exceptions (for one its owner"
                     " starts): after a restart it keeps its first look";
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageScenesInitListTest, ::testing::ValuesIn(StageScenes()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
