#pragma once
// The central manager: starts the others in a fixed order, owns the game state
// and play mode, and performs every scene change through one fading routine.
#include <functional>
#include <string>

#include "core/LockReason.h"
#include "core/MySingleton.h"
#include "engine/core/math.h"
#include "engine/loc/localized_string.h"
#include "engine/routine/routine.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "core/DialogueSet2.h"
#include "core/Dir4.h"
#include "core/RewardGoodsInformation.h"

class CameraController;
class FirstLoadingScene;
class StageInformation;
class TitleController;
class PoolingDictionary;
class Hero;
class RoomInformation;
class CharacterMoveController;
namespace rt {
class Collider2D;
class LightingSystem;
}  // namespace rt

class GameManager : public MySingleton<GameManager> {
  RT_COMPONENT(GameManager)
 public:
  enum class GameState { Title = 0, Stage = 1 };
  enum class PlayMode { Normal = 0, SpeedRun = 1 };

  // Debug flags: scene data may turn them on, but they only hold with --debug.
  bool isDebugMode = true;
  bool showDebugButtonInDebug = true;
  bool passAdInDebug = true;

  rt::Ref<StageInformation> targetStageInformation;
  rt::Ref<CameraController> cameraController;
  rt::Ref<TitleController> titleController;
  rt::Ref<FirstLoadingScene> firstLoadingScene;  // run time
  // The 2D darkness (a colour over the world with the lights cut out of it).
  rt::Ref<rt::LightingSystem> darknessLighting;
  rt::Ref<PoolingDictionary> poolingDictionary;
  bool isDarkOn = false;
  rt::Color sunnyDay = rt::Color::Black();
  GameState gameState = GameState::Title;
  std::string nowStageId;
  bool isReset = false;
  bool isLoading = false;     // run time
  bool lastSceneLoadFailed = false;  // run time: the last scene change found its scene unreadable
  bool isClear = false;       // run time
  float speedRunTime = 0;     // run time
  PlayMode playMode = PlayMode::Normal;
  rt::LocalizedString locale_askStageResetNormal{"LocaleTable", "_Empty"};
  rt::LocalizedString locale_askStageResetSpeedRun{"LocaleTable", "_Empty"};
  bool speedRunExplaining = false;  // run time
  DialogueSet2 speedRunModeAddDialogue;
  rt::Ref<Hero> hero;
  bool isRoomChanging = false;      // run time
  rt::Event<> fadeOutAction;        // run time, one-shot
  rt::Event<> clearSceneAction;     // run time, one-shot
  std::string rewardClickLockStr = "rewardClickLock";
  LockReason timeLockReason;

  void Init();
  void LoadStage(const std::string& stageId, bool doReset, std::function<void()> action);
  void BackToTitle(std::function<void()> action);
  void RoomChange(RoomInformation* roomInformation, int sectionNumber, rt::Vec3 targetPosition, bool changeDir,
                  Dir4 targetDir);
  void RewardClickOrder(RewardGoodsInformation* reward);
  void ClearSceneBase();
  void SetLightingManagerActive(bool isActive);
  bool IsMakeRandomPassword() const { return playMode == PlayMode::SpeedRun; }
  std::string AskStageResetStr(const std::string& targetStageId);
  std::string GetStageNameById(const std::string& id);
  std::string GetNowStageName() { return GetStageNameById(nowStageId); }
  Hero* GetHero() const;
  bool CheckStageInitCol(rt::Collider2D* col);
  rt::Vec2 GetTargetSectionCamPosition();
  bool CheckBackButtonCliked();
  void OpenThisGamePlayStore();
  // Opens a web address in the system browser (headless: only logged).
  void OpenUrl(const std::string& url);
  void ShowSpeedRunDialouge();
  bool CheckShowSpeedRunDialogue();
  void ClickAfterSpeedRunDialogue();
  void BackButtonClickCheck();

  // Routines (public so tests and callers can wait on them).
  rt::Routine SceneChangeRoutine(std::string sceneName, std::function<void()> fadeOutAct);
  rt::Routine StageLoadRoutine(std::string stageId, std::function<void()> action);
  rt::Routine TitleRoutine(std::function<void()> action);
  rt::Routine LightingRenewal(bool isActive);
  rt::Routine RoomChangeRoutine(rt::Ref<RoomInformation> room, int section, rt::Vec3 targetPosition, bool changeDir,
                                Dir4 targetDir);
  rt::Routine RewardClickRoutine(RewardGoodsInformation reward);

  // The scene a stage id loads: "Stage" + id when it exists, else "StageSample".
  // A stage whose own scene cannot be cleared yet (its record's isSceneInProgress)
  // plays the sample stage, so the stage list never ends in a dead end, unless
  // its own scene was asked for by name (--stage).
  static std::string StageSceneName(const std::string& stageId);
  static void OpenScenesInProgress(bool open);
  // Asked where no manager is at hand: false when there is none.
  static bool IsDebugOn();
  static bool IsOnTitle();
  // Debug flags as the run allows them (false without --debug).
  void ApplyDebugOption();

  void Update() override;

 protected:
  void SingletonAwake() override;

 private:
  rt::Routine SpeedRunDialogueRoutine();
  rt::Routine AfterSpeedRunDialogueRoutine();

  // The hero's movement (its move lock lives there).
  CharacterMoveController* MoveController() const;
  LockReason* HeroMoveLock() const;
  // Calls into the other managers and panels (GameManagerLinks.cpp), each a
  // no-op while that one is absent.
  void InitSound();
  void InitItems();
  void InitUi();
  void LockHeroMove(const char* reason);
  void SetHeroLoadInit();
  void SetHeroMoveInit(bool on);
  void MarkHeroTeleport();
  void TeleportHero(rt::Vec2 position);
  static void StartNavScan();
  static bool IsNavScanning();
  void LockAllUi(const std::string& reason);
  void UnlockAllUi(const std::string& reason);
  void LockAllUiWD(const std::string& reason);
  void UnlockAllUiWD(const std::string& reason);
  void ShowInGamePanel(bool on);
  void SaveRoomPosition(const rt::Ref<RoomInformation>& room, int section);
  void EnterRoom(const rt::Ref<RoomInformation>& room, int section);
  void InitHero();
  void StartSpeedRunUi();
  void StopSpeedRunUi();
  void SetTouchOn();
  void ShowCoinCounterLowered();
  void BuildModeOff();
  void ClearHero();
  void CloseTileItemPopInstant();
  void ClearBgmChangeLock();
  void FaceHero(Dir4 dir);
  bool AnswerQuestionBoxNo();
  bool IsDialogueShowing();
  std::string ApplicationIdentifier() const;
  void CoinCounterBehind();
  void CoinCounterDefault();
  void DialogueCoverInstant();
  rt::TweenHandle DialogueCoverFadeIn(float dur);
  void PlayPushButtonSound();
  void PlaySpeedRunDialogue();
  void CloseClearPanelAndQuestion();
  rt::Routine OpenRewardMode(RewardGoodsInformation reward);
};

RT_ENUM_NAMES(GameManager::GameState, "Title", "Stage")
RT_ENUM_NAMES(GameManager::PlayMode, "Normal", "SpeedRun")
