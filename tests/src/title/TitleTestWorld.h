#pragma once
// A world with the managers the title and the clear panel talk to: game and
// save managers, the stage table, fake games and analytics services, and the
// question box, coin counter and clear panel prefabs under a canvas.
#include <gtest/gtest.h>

#include <string>

#include "../core/GameCoreTestWorld.h"
#include "core/DataDictionary.h"
#include "engine/scene/loader.h"
#include "engine/services/fakes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/AnalyticsManager.h"
#include "services/SocialPlatformManager.h"
#include "stage/layout/StageInformation.h"
#include "stage/hud/UIManager.h"
#include "ui/CoinTextPanel.h"
#include "ui/SelectPanel.h"
#include "ui/StageClearPanel.h"

class TitleTestWorld : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    games = new rt::FakeGamesService;
    analytics = new rt::FakeAnalyticsService;
    rt::Services::Install(std::unique_ptr<rt::GamesService>(games));
    rt::Services::Install(std::unique_ptr<rt::AnalyticsService>(analytics));
    dm = MakeDataManager();
    gm = MakeGameManager();
    std::string error;
    ASSERT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &error), nullptr) << error;
    rt::World::Get().CreateObject("Analytics")->AddComponent<AnalyticsManager>();
    rt::World::Get().CreateObject("Social")->AddComponent<SocialPlatformManager>();
  }

  // Scene loads started by a test finish before the world is dropped, so they
  // cannot land in the next test's world.
  void SettleLoads() {
    for (int i = 0; i < 600 && rt::SceneLoader::AnyPending(); ++i) Frame();
  }
  void TearDown() override {
    SettleLoads();
    GameCoreTestWorld::TearDown();
  }

  // The UI hub's canvas with the three panels of this part.
  void MakeHub() {
    hubObj = rt::World::Get().CreateObject("UIHub");
    hubObj->AddComponent<rt::Canvas>();
    hubObj->AddComponent<rt::RectTransform>();
    ui = hubObj->AddComponent<UIManager>();
    std::string error;
    for (const char* name : {"SelectPanel", "CoinTextPanel", "StageClearPanel"})
      ASSERT_NE(rt::SceneLoader::InstantiatePrefab(name, hubObj, &error), nullptr) << name << ": " << error;
    box = hubObj->GetComponentInChildren<SelectPanel>(true);
    coins = hubObj->GetComponentInChildren<CoinTextPanel>(true);
    panel = hubObj->GetComponentInChildren<StageClearPanel>(true);
    ui->selectPanel = box;
    ui->coinTextPanel = coins;
    ui->stageClearPanel = panel;
  }

  // A stage root that never starts by itself (its start needs a whole stage).
  StageInformation* MakeStage(const std::string& id, std::vector<float> thresholds = {10, 20, 30}) {
    auto* go = rt::World::Get().CreateObject("Stage");
    auto* s = go->AddComponent<StageInformation>();
    s->SetEnabled(false);
    s->rewardInformation.targetClearTime = std::move(thresholds);
    gm->targetStageInformation = s;
    gm->nowStageId = id;
    gm->gameState = GameManager::GameState::Stage;
    return s;
  }

  // Drops every object and opens the same save folder again, as a new run would.
  void Restart() {
    SettleLoads();
    dm->WriteCoreSave();
    rt::World::Get().Clear();
    rt::TweenManager::Current().KillAll();
    dm = MakeDataManager();
    gm = MakeGameManager();
    std::string error;
    ASSERT_NE(rt::SceneLoader::InstantiatePrefab("DataDictionary", nullptr, &error), nullptr) << error;
    rt::World::Get().CreateObject("Analytics")->AddComponent<AnalyticsManager>();
    rt::World::Get().CreateObject("Social")->AddComponent<SocialPlatformManager>();
    MakeHub();
  }

  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
  rt::GameObject* hubObj = nullptr;
  UIManager* ui = nullptr;
  SelectPanel* box = nullptr;
  CoinTextPanel* coins = nullptr;
  StageClearPanel* panel = nullptr;
  rt::FakeGamesService* games = nullptr;
  rt::FakeAnalyticsService* analytics = nullptr;
};
