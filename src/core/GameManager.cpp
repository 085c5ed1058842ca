/*
 * Runs start-up and drives scene and room changes as coroutines that work behind a camera fade.
 * LoadStage and BackToTitle start StageLoadRoutine and TitleRoutine, and both hand
 * SceneChangeRoutine a callback that switches gameState and clears the leaving scene while the
 * screen is dark. isLoading and isRoomChanging mark a change under way, and lastSceneLoadFailed
 * carries the load's result back to the waiting routine. UI locks are keyed by a reason string,
 * taken before the fade and released with the same string afterwards.
 */
#include "core/GameManager.h"

// The game's flow: start-up, scene and room changes, the back key. Every call
// into the stage, the panels, the title and the dress room goes through the
// helpers in GameManagerLinks.cpp, so this file stands on core and the runtime.
#include "core/CameraController.h"
#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/PoolingDictionary.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/lighting.h"
#include "engine/platform/platform.h"
#include "engine/scene/loader.h"

namespace {
const char* const kLoadStageLock = "LoadStage";
const char* const kBackToTitleLock = "BackToTitle";
const char* const kTelePortLock = "TelePort";
const char* const kInitLock = "Init";
}  // namespace

void GameManager::SingletonAwake() { ApplyDebugOption(); }

// Scene data may switch the debug tools on; a normal run never has them.
void GameManager::ApplyDebugOption() {
  rt::App* app = rt::App::Current();
  if (!app || !app->Options().debug) {
    isDebugMode = false;
    showDebugButtonInDebug = false;
    passAdInDebug = false;
  }
}

// ---------- start-up ----------

void GameManager::Init() {
  // The cache is loaded before the other managers start; DataManager's own Init comes after the
  // dictionaries and the pools.
  if (DataManager* dm = DataManager::Instance()) dm->LoadToCache();
  if (LocalizationManager* lm = LocalizationManager::Instance()) lm->Init();
  if (DataDictionary* dd = DataDictionary::Instance()) dd->Init();
  PoolingDictionary* pools = poolingDictionary ? poolingDictionary.Get() : PoolingDictionary::Instance();
  if (pools) pools->Init();
  if (DataManager* dm = DataManager::Instance()) dm->Init();
  InitSound();
  InitItems();
  InitUi();
  isDarkOn = false;
  StartRoutine(LightingRenewal(false));
  LockHeroMove(kInitLock);
  InitHero();
}

// ---------- scene changes ----------

bool GameManager::IsDebugOn() {
  GameManager* gm = Instance();
  return gm && gm->isDebugMode;
}

bool GameManager::IsOnTitle() {
  GameManager* gm = Instance();
  return gm && gm->gameState == GameState::Title;
}

namespace {
// Set at boot from whether --stage was given. It holds for the whole run, so every unfinished
// stage then opens its own scene, not just the named one.
bool g_openScenesInProgress = false;
}  // namespace

void GameManager::OpenScenesInProgress(bool open) { g_openScenesInProgress = open; }

// The id "School" gives "StageSchool" if the build has that scene. A stage without a record counts
// as finished and keeps its own scene.
std::string GameManager::StageSceneName(const std::string& stageId) {
  std::string name = "Stage" + stageId;
  if (!rt::SceneLoader::IsSceneInBuild(name)) return "StageSample";
  if (!g_openScenesInProgress) {
    DataDictionary* dd = DataDictionary::Instance();
    const DataDictionary::StageSceneInformation* info = dd ? dd->GetStageSceneInformationById(stageId) : nullptr;
    if (info && info->isSceneInProgress) return "StageSample";
  }
  return name;
}

// Fades out, runs fadeOutAct in the dark, then polls the load and the nav scan frame by frame
// before uncovering. If a scene other than the title fails to load, the cover stays down and the
// routine still ends normally, so the caller must check lastSceneLoadFailed and bring the picture
// back.
rt::Routine GameManager::SceneChangeRoutine(std::string sceneName, std::function<void()> fadeOutAct) {
  isLoading = true;
  if (CameraController* cam = cameraController.Get()) {
    rt::TweenHandle fade = cam->DoFadeOut(0.3f);
    co_await fade;
  }
  // Runs before the load starts, so the clear still works on the leaving scene.
  if (fadeOutAct) fadeOutAct();
  SetHeroLoadInit();

  auto op = rt::SceneLoader::LoadAsync(sceneName);
  while (!op->isDone) co_await rt::Frames(1);
  lastSceneLoadFailed = op->failed;
  if (op->failed) rt::LogError("GameManager: scene '{}' did not load: {}", sceneName, op->error);

  StartNavScan();
  while (IsNavScanning()) co_await rt::Frames(1);

  if (op->failed && sceneName != "_Title") {
    // The caller goes back to the title from under the cover.
  } else if (sceneName == "_Title" && CheckShowSpeedRunDialogue()) {
    // No fade-in here: SpeedRunDialogueRoutine lifts the camera's cover itself.
    ShowSpeedRunDialouge();
  } else if (CameraController* cam = cameraController.Get()) {
    // Not awaited, so isLoading drops and the caller goes on while the picture is still
    // brightening.
    cam->DoFadeIn(0.3f);
  }
  isLoading = false;
}

void GameManager::LoadStage(const std::string& stageId, bool doReset, std::function<void()> action) {
  SetHeroMoveInit(false);
  // Loading from the call on: a second request in the same frame (a script's
  // and the command line's) sees the first and starts no second load.
  isLoading = true;
  nowStageId = stageId;
  isReset = doReset;
  if (DataManager* dm = DataManager::Instance()) dm->focusStageId.SetValue(stageId);
  StartRoutine(StageLoadRoutine(stageId, std::move(action)));
}

rt::Routine GameManager::StageLoadRoutine(std::string stageId, std::function<void()> action) {
  isClear = false;
  LockAllUi(kLoadStageLock);
  if (DataManager* dm = DataManager::Instance()) dm->focusStageId.SetValue(stageId);
  std::string sceneName = StageSceneName(stageId);

  // Nested routines and their arguments are named first: temporaries inside a
  // co_await expression are not safe with this compiler.
  std::function<void()> atDark = [this, action] {
    gameState = GameState::Stage;
    ClearSceneBase();
    // The clear emptied the global lock; the load still holds it.
    LockAllUi(kLoadStageLock);
    if (action) action();
  };
  rt::Routine change = SceneChangeRoutine(sceneName, std::move(atDark));
  co_await change;

  // Released on both paths; after a failed load TitleRoutine takes its own lock.
  UnlockAllUi(kLoadStageLock);
  if (lastSceneLoadFailed) {
    // A stage scene that cannot be read leaves no stage to play: back to the
    // title rather than a stage state over whatever scene stayed loaded.
    rt::Routine back = TitleRoutine(nullptr);
    co_await back;
    co_return;
  }
  if (playMode == PlayMode::SpeedRun) StartSpeedRunUi();
  SetTouchOn();
  ShowInGamePanel(true);
}

void GameManager::BackToTitle(std::function<void()> action) {
  SetHeroMoveInit(false);
  StartRoutine(TitleRoutine(std::move(action)));
}

// Works like the stage load, with action run last in the dark. It does not wait for the speed-run
// explanation that may follow the change; a caller that needs it finished must watch
// speedRunExplaining, as RewardClickRoutine does.
rt::Routine GameManager::TitleRoutine(std::function<void()> action) {
  LockAllUi(kBackToTitleLock);
  std::function<void()> atDark = [this, action] {
    gameState = GameState::Title;
    ClearSceneBase();
    LockAllUi(kBackToTitleLock);
    ShowInGamePanel(false);
    ShowCoinCounterLowered();
    if (action) action();
  };
  rt::Routine change = SceneChangeRoutine("_Title", std::move(atDark));
  co_await change;
  UnlockAllUi(kBackToTitleLock);
}

// ---------- room changes ----------

rt::Routine GameManager::RoomChangeRoutine(rt::Ref<RoomInformation> room, int section, rt::Vec3 targetPosition,
                                           bool changeDir, Dir4 targetDir) {
  // RoomChange refuses requests while this is set. It falls before the fade-in, so the next change
  // can start while the screen is still brightening.
  isRoomChanging = true;
  MarkHeroTeleport();
  if (DataManager* dm = DataManager::Instance()) dm->SetHeroPosition(targetPosition);
  SaveRoomPosition(room, section);

  timeLockReason.AddLockReason(kTelePortLock);
  LockAllUi(kTelePortLock);
  if (CameraController* cam = cameraController.Get()) {
    rt::TweenHandle fade = cam->DoFadeOut(0.3f);
    co_await fade;
  }
  if (changeDir) FaceHero(targetDir);
  EnterRoom(room, section);
  TeleportHero(rt::Vec2{targetPosition.x, targetPosition.y});

  UnlockAllUi(kTelePortLock);
  timeLockReason.RemoveLockReason(kTelePortLock);
  isRoomChanging = false;
  // One-shot: listeners are dropped after the call and must be added again for the next room
  // change.
  if (!fadeOutAction.Empty()) {
    fadeOutAction.Invoke();
    fadeOutAction.Clear();
  }
  if (CameraController* cam = cameraController.Get()) {
    rt::TweenHandle fade = cam->DoFadeIn(0.3f);
    co_await fade;
  }
}

// ---------- back key ----------

bool GameManager::CheckBackButtonCliked() { return rt::Input::BackDown(); }

void GameManager::Update() {
  if (gameState == GameState::Stage) BackButtonClickCheck();
}

// ---------- small queries ----------

void GameManager::SetLightingManagerActive(bool isActive) {
  isDarkOn = isActive;
  StartRoutine(LightingRenewal(isActive));
}

// Turning on acts at once; turning off sets the sunnyDay colour first and waits a frame. Callers
// set isDarkOn before starting this, because the check after the wait reads it: off, then on
// within that frame, leaves the darkness on. The lighting object is checked again too, as it may
// be gone by then.
rt::Routine GameManager::LightingRenewal(bool isActive) {
  rt::Ref<rt::LightingSystem> lighting = darknessLighting;
  if (!lighting) co_return;
  if (isActive) {
    lighting->TurnOn();
    co_return;
  }
  lighting->darkness = sunnyDay;
  co_await rt::Frames(1);
  // Darkness asked for again during that frame stays on.
  if (lighting && !isDarkOn) lighting->TurnOff();
}

std::string GameManager::GetStageNameById(const std::string& id) {
  DataDictionary* dd = DataDictionary::Instance();
  auto* info = dd ? dd->GetStageSceneInformationById(id) : nullptr;
  return info ? info->locale_stageName.GetLocalizedString() : std::string();
}

std::string GameManager::AskStageResetStr(const std::string& targetStageId) {
  // Set before the text is looked up below, so the question can use it; an unknown id gives an
  // empty name.
  if (LocalizationManager* lm = LocalizationManager::Instance())
    lm->SetGlobalVariable("stageName", GetStageNameById(targetStageId));
  // A SpeedRun playMode on the title still gets the normal question.
  bool speedRun = gameState == GameState::Stage && playMode == PlayMode::SpeedRun;
  return (speedRun ? locale_askStageResetSpeedRun : locale_askStageResetNormal).GetLocalizedString();
}

void GameManager::OpenUrl(const std::string& url) {
  rt::App* app = rt::App::Current();
  rt::Platform* platform = app ? app->GetPlatform() : nullptr;
  if (!platform || !platform->OpenURL(url)) rt::LogWarning("could not open {}", url);
}

std::string GameManager::ApplicationIdentifier() const { return "com.tilescape.game"; }

void GameManager::OpenThisGamePlayStore() { OpenUrl("market://details?id=" + ApplicationIdentifier()); }

// ---------- speed-run explanation ----------

bool GameManager::CheckShowSpeedRunDialogue() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return false;
  // True from the clearing of "School" until SpeedRunDialogueRoutine marks the explanation as
  // shown.
  return !dm->isShowSpeedRunModeOn.GetValue() && dm->GetStageClear("School");
}

void GameManager::ShowSpeedRunDialouge() {
  // Raised before the routine starts, so RewardClickRoutine cannot slip past it;
  // AfterSpeedRunDialogueRoutine lowers it.
  speedRunExplaining = true;
  StartRoutine(SpeedRunDialogueRoutine());
}

rt::Routine GameManager::SpeedRunDialogueRoutine() {
  if (DataManager* dm = DataManager::Instance()) dm->isShowSpeedRunModeOn.SetValue(true);
  if (CameraController* cam = cameraController.Get()) cam->DoFadeInIns();
  CoinCounterBehind();
  DialogueCoverInstant();
  co_await rt::Seconds(0.3f);
  PlayPushButtonSound();
  PlaySpeedRunDialogue();
}

void GameManager::ClickAfterSpeedRunDialogue() { StartRoutine(AfterSpeedRunDialogueRoutine()); }

rt::Routine GameManager::AfterSpeedRunDialogueRoutine() {
  co_await rt::Seconds(0.1f);
  rt::TweenHandle fade = DialogueCoverFadeIn(0.3f);
  co_await fade;
  CoinCounterDefault();
  speedRunExplaining = false;
}

// ---------- reward detour ----------

void GameManager::RewardClickOrder(RewardGoodsInformation* reward) {
  // A second tap during the detour's scene change would start a second one.
  if (!reward || isLoading) return;
  // The routine gets its own copy, since it runs on through a scene change that the caller's
  // pointer may not survive.
  StartRoutine(RewardClickRoutine(*reward));
}

rt::Routine GameManager::RewardClickRoutine(RewardGoodsInformation reward) {
  std::function<void()> atDark = [this] { CloseClearPanelAndQuestion(); };
  rt::Routine title = TitleRoutine(std::move(atDark));
  co_await title;
  // Held while the speed-run explanation plays and until the reward's mode has opened.
  LockAllUiWD(rewardClickLockStr);
  while (speedRunExplaining) co_await rt::Frames(1);
  co_await rt::Seconds(0.2f);
  rt::Routine open = OpenRewardMode(reward);
  co_await open;
  UnlockAllUiWD(rewardClickLockStr);
}
