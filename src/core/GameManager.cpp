#include "core/GameManager.h"

#include "core/CameraController.h"
#include "core/DataManager.h"
#include "core/FirstLoadingScene.h"
#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/scene/loader.h"
#include "stage/RewardGoodsInformation.h"

void GameManager::SingletonAwake() { ApplyDebugOption(); }

void GameManager::ApplyDebugOption() {
  rt::App* app = rt::App::Current();
  if (!app || !app->Options().debug) {
    isDebugMode = false;
    showDebugButtonInDebug = false;
    passAdInDebug = false;
  }
}

// GetHero is defined once the hero class lands.
void GameManager::Init() {}
void GameManager::LoadStage(const std::string&, bool, std::function<void()>) {}
void GameManager::BackToTitle(std::function<void()>) {}
void GameManager::RoomChange(RoomInformation*, int, rt::Vec3, bool, Dir4) {}
void GameManager::RewardClickOrder(RewardGoodsInformation*) {}
void GameManager::ClearSceneBase() {}
void GameManager::SetLightingManagerActive(bool isActive) { isDarkOn = isActive; }
std::string GameManager::AskStageResetStr(const std::string&) { return {}; }
std::string GameManager::GetStageNameById(const std::string&) { return {}; }
bool GameManager::CheckStageInitCol(rt::Collider2D*) { return true; }
rt::Vec2 GameManager::GetTargetSectionCamPosition() { return {}; }
bool GameManager::CheckBackButtonCliked() { return rt::Input::BackDown(); }
void GameManager::OpenThisGamePlayStore() {}
void GameManager::ShowSpeedRunDialouge() {}
bool GameManager::CheckShowSpeedRunDialogue() { return false; }
void GameManager::ClickAfterSpeedRunDialogue() {}
void GameManager::BackButtonClickCheck() {}
rt::Routine GameManager::SceneChangeRoutine(std::string, std::function<void()>) { co_return; }
rt::Routine GameManager::StageLoadRoutine(std::string, std::function<void()>) { co_return; }
rt::Routine GameManager::TitleRoutine(std::function<void()>) { co_return; }
rt::Routine GameManager::LightingRenewal(bool) { co_return; }
rt::Routine GameManager::RoomChangeRoutine(rt::Ref<RoomInformation>, int, rt::Vec3, bool, Dir4) { co_return; }
rt::Routine GameManager::RewardClickRoutine(RewardGoodsInformation) { co_return; }
rt::Routine GameManager::SpeedRunDialogueRoutine() { co_return; }
rt::Routine GameManager::AfterSpeedRunDialogueRoutine() { co_return; }

std::string GameManager::StageSceneName(const std::string& stageId) {
  std::string name = "Stage" + stageId;
  return rt::SceneLoader::IsSceneInBuild(name) ? name : "StageSample";
}

void GameManager::Update() {
  if (gameState == GameState::Stage) BackButtonClickCheck();
}

RT_REGISTER(GameManager) {
  b.Field("isDebugMode", &GameManager::isDebugMode)
      .Field("showDebugButtonInDebug", &GameManager::showDebugButtonInDebug)
      .Field("passAdInDebug", &GameManager::passAdInDebug)
      .Field("cameraController", &GameManager::cameraController)
      .Field("sunnyDay", &GameManager::sunnyDay)
      .Field("rewardClickLockStr", &GameManager::rewardClickLockStr)
      .Field("timeLockReason", &GameManager::timeLockReason);
}
