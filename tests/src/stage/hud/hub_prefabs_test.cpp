// The hub, hero-looks and sample prefabs load with every reference resolved,
// and the hub's parts are wired to each other.
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "stage/items/GetItemUI.h"
#include "stage/hud/PausePanel.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "ui/CoinTextPanel.h"
#include "ui/StageClearPanel.h"

namespace {

class HubPrefabsTest : public StagePlayTestWorld {};

TEST_F(HubPrefabsTest, TheHubLoadsWired) {
  rt::Destroy(ui->gameObject());  // the fixture's own hub
  rt::World::Get().FlushDestroyed();
  std::string error;
  rt::GameObject* go = rt::SceneLoader::InstantiatePrefab("UIHub", nullptr, &error);
  ASSERT_NE(go, nullptr) << error;
  auto* hub = go->GetComponent<UIManager>();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->dialogueTextPanel);
  ASSERT_TRUE(hub->itemUI);
  EXPECT_EQ(hub->itemUI->itemSlots.size(), 6u);
  EXPECT_TRUE(hub->itemUI->itemActPanel);
  EXPECT_EQ(hub->itemUI->itemActPanel->itemActButtons.size(), 3u);
  EXPECT_TRUE(hub->pausePanel);
  EXPECT_TRUE(hub->blockCover);
  EXPECT_TRUE(hub->popEventCloseButtonPoolingManager);
  EXPECT_TRUE(hub->uiBlockPanel && hub->uiBlockWDPanel && hub->pauseImg && hub->inGamePanel);
  for (auto& s : hub->itemUI->itemSlots) EXPECT_TRUE(s && s->myIconImg);

  // The blockers follow their locks; a dialogue types into the box.
  hub->AddAllLockReason("x");
  EXPECT_TRUE(hub->uiBlockPanel->ActiveSelf());
  hub->RemoveAllLockReason("x");
  EXPECT_FALSE(hub->uiBlockPanel->ActiveSelf());
  hub->dialogueTextPanel->PlayDialogue(Lines({"lineA"}), nullptr, true);
  Seconds(1);
  EXPECT_EQ(hub->dialogueTextPanel->myText->text, "First line.");
}

// Panels under the hub draw (and take taps) in batch order: the clear panel
// above the dialogue box, the got-item window and the pause panel, and the
// coin counter it pays into above the clear panel while it shows.
TEST_F(HubPrefabsTest, TheClearPanelDrawsAboveTheHubsPanelsAndBelowItsCounter) {
  rt::Destroy(ui->gameObject());
  rt::World::Get().FlushDestroyed();
  std::string error;
  rt::GameObject* hubGo = rt::SceneLoader::InstantiatePrefab("UIHub", nullptr, &error);
  ASSERT_NE(hubGo, nullptr) << error;
  rt::GameObject* clearGo = rt::SceneLoader::InstantiatePrefab("StageClearPanel", hubGo, &error);
  ASSERT_NE(clearGo, nullptr) << error;
  rt::GameObject* coinsGo = rt::SceneLoader::InstantiatePrefab("CoinTextPanel", hubGo, &error);
  ASSERT_NE(coinsGo, nullptr) << error;
  auto* hub = hubGo->GetComponent<UIManager>();
  ASSERT_TRUE(hub && hub->dialogueTextPanel && hub->itemUI && hub->pausePanel);
  for (const char* path : {"Dialogue", "GetItemWindow", "PausePanel"}) {
    rt::GameObject* go = hubGo->Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->SetActive(true);
  }
  clearGo->SetActive(true);
  for (rt::GameObject* ch : clearGo->Children()) ch->SetActive(true);
  auto under = [](rt::GameObject* go, rt::GameObject* root) {
    for (; go; go = go->Parent())
      if (go == root) return true;
    return false;
  };
  // The index of the first batch drawing something of root's, -1 for none.
  auto batchOf = [&](rt::GameObject* root) {
    std::vector<rt::UiBatch> batches = rt::UiSystem::CollectBatches();
    for (size_t i = 0; i < batches.size(); ++i)
      for (rt::Graphic* g : batches[i].graphics)
        if (under(g->gameObject(), root)) return static_cast<int>(i);
    return -1;
  };
  int clear = batchOf(clearGo);
  ASSERT_GE(clear, 0);
  for (const char* path : {"Dialogue", "GetItemWindow", "PausePanel"}) {
    int b = batchOf(hubGo->Find(path));
    ASSERT_GE(b, 0) << path;
    EXPECT_LT(b, clear) << path << " draws under the clear panel";
  }
  auto* panel = clearGo->GetComponent<StageClearPanel>();
  auto* coins = coinsGo->GetComponent<CoinTextPanel>();
  ASSERT_TRUE(panel && coins);
  panel->PanelOn({0, 0});
  EXPECT_GT(batchOf(coinsGo), batchOf(clearGo)) << "the counter shows over the open panel";
  panel->PanelOff();
  EXPECT_LT(batchOf(coinsGo), clear) << "closed: the counter is back in the hub's own batch";
}

TEST_F(HubPrefabsTest, TheItemManagerAndHeroLooksLoadIntoTheirPlaces) {
  rt::Destroy(ui->gameObject());
  rt::Destroy(items->gameObject());
  rt::Destroy(anim->gameObject());
  rt::World::Get().FlushDestroyed();
  std::string error;
  ASSERT_NE(rt::SceneLoader::InstantiatePrefab("UIHub", nullptr, &error), nullptr) << error;
  rt::GameObject* im = rt::SceneLoader::InstantiatePrefab("ItemManager", nullptr, &error);
  ASSERT_NE(im, nullptr) << error;
  ItemManager* manager = im->GetComponent<ItemManager>();
  EXPECT_TRUE(manager->itemUI && manager->getItemUI && manager->FieldItemIconPoolManager);
  rt::GameObject* looks = rt::SceneLoader::InstantiatePrefab("HeroLooks", hero->gameObject(), &error);
  ASSERT_NE(looks, nullptr) << error;
  auto* lookCtl = looks->GetComponent<CharacterAnimationController>();
  EXPECT_EQ(lookCtl->hero.Get(), hero);
  EXPECT_TRUE(lookCtl->heroAnim && lookCtl->pivot2Trf && lookCtl->itemVisualRen);
  hero->characterAnimationController = lookCtl;

  // Picking an item up shows it on the bar and in the hero's hands.
  manager->AddItemToHero(Kind(0), true);
  manager->itemUI->Renewal();  // adding alone does not redraw the bar
  manager->SetEquipIndex(0, true, true);
  EXPECT_TRUE(lookCtl->itemObj->ActiveSelf());
  EXPECT_TRUE(manager->itemUI->itemSlots[0]->myIconImg->gameObject()->ActiveSelf());
  lookCtl->SetDirNear({1, 0}, {1, 0});
  Frames(2);
  EXPECT_EQ(lookCtl->heroAnim->GetFloat("LR"), -1);
}

TEST_F(HubPrefabsTest, TheCodeLockCloseUpLoads) {
  std::string error;
  rt::GameObject* go = rt::SceneLoader::InstantiatePrefab("CodeLockPop", nullptr, &error);
  ASSERT_NE(go, nullptr) << error;
  EXPECT_NE(go->Find("Digit2"), nullptr);
}

}  // namespace
