#include "core/GameManager.h"

#include "core/CameraController.h"
#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/FirstLoadingScene.h"
#include "core/LocalizationManager.h"
#include "core/PoolingDictionary.h"
#include "core/UnitManager.h"
#include "stage/build/TileItemEventPop.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/lighting.h"
#include "engine/platform/platform.h"
#include "engine/scene/loader.h"
#include "core/ButtonIcon.h"
#include "core/GoodsInformation.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/DressRoomUI.h"
#include "custom/MyRoomUi.h"
#include "custom/PaletteModeButton.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/Hero.h"
#include "stage/touch/TouchController.h"
#include "ui/CoinTextPanel.h"
#include "ui/InStageSpeedRunUI.h"
#include "ui/SelectPanel.h"
#include "ui/StageClearPanel.h"
#include "title/TitleController.h"
#include "stage/items/ItemManager.h"
#include "stage/nav/NavHost.h"
#include "stage/popups/PopEvent.h"
#include "core/RewardGoodsInformation.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/hud/TutorialFinger.h"
#include "stage/hud/UIManager.h"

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

Hero* GameManager::GetHero() const { return hero.Get(); }

CharacterMoveController* GameManager::MoveController() const {
  Hero* h = hero.Get();
  return h ? h->characterMoveController.Get() : nullptr;
}

LockReason* GameManager::HeroMoveLock() const {
  CharacterMoveController* c = MoveController();
  return c ? &c->moveLockReason : nullptr;
}

// ---------- start-up ----------

void GameManager::Init() {
  if (DataManager* dm = DataManager::Instance()) dm->LoadToCache();
  if (LocalizationManager* lm = LocalizationManager::Instance()) lm->Init();
  if (DataDictionary* dd = DataDictionary::Instance()) dd->Init();
  PoolingDictionary* pools = poolingDictionary ? poolingDictionary.Get() : PoolingDictionary::Instance();
  if (pools) pools->Init();
  if (DataManager* dm = DataManager::Instance()) dm->Init();
  InitSound();
  if (ItemManager* im = ItemManager::Instance()) im->Init();
  if (UIManager* ui = UIManager::Instance()) ui->Init();
  isDarkOn = false;
  StartRoutine(LightingRenewal(false));
  if (LockReason* lock = HeroMoveLock()) lock->AddLockReason(kInitLock);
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

std::string GameManager::StageSceneName(const std::string& stageId) {
  std::string name = "Stage" + stageId;
  return rt::SceneLoader::IsSceneInBuild(name) ? name : "StageSample";
}

rt::Routine GameManager::SceneChangeRoutine(std::string sceneName, std::function<void()> fadeOutAct) {
  isLoading = true;
  if (CameraController* cam = cameraController.Get()) {
    rt::TweenHandle fade = cam->DoFadeOut(0.3f);
    co_await fade;
  }
  if (fadeOutAct) fadeOutAct();
  if (CharacterMoveController* mc = MoveController()) mc->SetLoadInit();

  auto op = rt::SceneLoader::LoadAsync(sceneName);
  while (!op->isDone) co_await rt::Frames(1);
  lastSceneLoadFailed = op->failed;
  if (op->failed) rt::LogError("GameManager: scene '{}' did not load: {}", sceneName, op->error);

  NavHost::StartScan();
  while (NavHost::IsScanning()) co_await rt::Frames(1);

  if (op->failed && sceneName != "_Title") {
    // The caller goes back to the title from under the cover.
  } else if (sceneName == "_Title" && CheckShowSpeedRunDialogue()) {
    ShowSpeedRunDialouge();
  } else if (CameraController* cam = cameraController.Get()) {
    cam->DoFadeIn(0.3f);
  }
  isLoading = false;
}

void GameManager::LoadStage(const std::string& stageId, bool doReset, std::function<void()> action) {
  if (CharacterMoveController* mc = MoveController()) mc->isMoveInit = false;
  nowStageId = stageId;
  isReset = doReset;
  if (DataManager* dm = DataManager::Instance()) dm->focusStageId.SetValue(stageId);
  StartRoutine(StageLoadRoutine(stageId, std::move(action)));
}

rt::Routine GameManager::StageLoadRoutine(std::string stageId, std::function<void()> action) {
  isClear = false;
  UIManager* ui = UIManager::Instance();
  if (ui) ui->AddAllLockReason(kLoadStageLock);
  if (DataManager* dm = DataManager::Instance()) dm->focusStageId.SetValue(stageId);
  std::string sceneName = StageSceneName(stageId);

  // Nested routines and their arguments are named first: temporaries inside a
  // co_await expression are not safe with this compiler.
  std::function<void()> atDark = [this, action] {
    gameState = GameState::Stage;
    ClearSceneBase();
    // The clear emptied the global lock; the load still holds it.
    if (UIManager* u = UIManager::Instance()) u->AddAllLockReason(kLoadStageLock);
    if (action) action();
  };
  rt::Routine change = SceneChangeRoutine(sceneName, std::move(atDark));
  co_await change;

  ui = UIManager::Instance();
  if (ui) ui->RemoveAllLockReason(kLoadStageLock);
  if (lastSceneLoadFailed) {
    // A stage scene that cannot be read leaves no stage to play: back to the
    // title rather than a stage state over whatever scene stayed loaded.
    rt::Routine back = TitleRoutine(nullptr);
    co_await back;
    co_return;
  }
  if (playMode == PlayMode::SpeedRun) StartSpeedRunUi();
  SetTouchOn();
  if (ui && ui->inGamePanel) ui->inGamePanel->SetActive(true);
}

void GameManager::BackToTitle(std::function<void()> action) {
  if (CharacterMoveController* mc = MoveController()) mc->isMoveInit = false;
  StartRoutine(TitleRoutine(std::move(action)));
}

rt::Routine GameManager::TitleRoutine(std::function<void()> action) {
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(kBackToTitleLock);
  std::function<void()> atDark = [this, action] {
    gameState = GameState::Title;
    ClearSceneBase();
    UIManager* u = UIManager::Instance();
    if (u) u->AddAllLockReason(kBackToTitleLock);
    if (u && u->inGamePanel) u->inGamePanel->SetActive(false);
    ShowCoinCounterLowered();
    if (action) action();
  };
  rt::Routine change = SceneChangeRoutine("_Title", std::move(atDark));
  co_await change;
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(kBackToTitleLock);
}

void GameManager::ClearSceneBase() {
  UIManager* ui = UIManager::Instance();
  if (ui) {
    ui->ClearPopEvents();
    ui->cancleAction.Clear();
  }
  BuildModeOff();
  ClearHero();
  if (UnitManager* um = UnitManager::Instance()) um->ClearAllBuild();
  if (ui) ui->PausePanelOff(false);
  if (ItemManager* im = ItemManager::Instance()) im->ClearItems();
  if (ui) {
    ui->ClearAllLockReasons();
    if (TutorialFinger* finger = ui->tutorialFinger.Get()) finger->SetActive(false);
  }
  CloseTileItemPopInstant();
  if (ui) ui->popEventCloseLockReason.ClearLockReasons();
  if (CameraController* cam = cameraController.Get()) {
    cam->KillCameraTweens();
    cam->SetZoom(1);
  }
  isDarkOn = false;
  StartRoutine(LightingRenewal(false));
  StopSpeedRunUi();
  ClearBgmChangeLock();
  if (!clearSceneAction.Empty()) {
    clearSceneAction.Invoke();
    clearSceneAction.Clear();
  }
}

// ---------- room changes ----------

void GameManager::RoomChange(RoomInformation* roomInformation, int sectionNumber, rt::Vec3 targetPosition,
                             bool changeDir, Dir4 targetDir) {
  if (isRoomChanging) return;
  StartRoutine(RoomChangeRoutine(roomInformation, sectionNumber, targetPosition, changeDir, targetDir));
}

rt::Routine GameManager::RoomChangeRoutine(rt::Ref<RoomInformation> room, int section, rt::Vec3 targetPosition,
                                           bool changeDir, Dir4 targetDir) {
  isRoomChanging = true;
  if (CharacterMoveController* mc = MoveController()) mc->lastTeleport = true;
  if (DataManager* dm = DataManager::Instance()) dm->SetHeroPosition(targetPosition);
  if (StageInformation* stage = targetStageInformation.Get()) stage->SaveRoomPosition(room.Get(), section);

  timeLockReason.AddLockReason(kTelePortLock);
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(kTelePortLock);
  if (CameraController* cam = cameraController.Get()) {
    rt::TweenHandle fade = cam->DoFadeOut(0.3f);
    co_await fade;
  }
  if (changeDir) FaceHero(targetDir);
  if (StageInformation* stage = targetStageInformation.Get()) stage->SetTargetRoomInformation(room.Get(), section, false);
  if (CharacterMoveController* mc = MoveController()) mc->Teleport(rt::Vec2{targetPosition.x, targetPosition.y}, false);

  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(kTelePortLock);
  timeLockReason.RemoveLockReason(kTelePortLock);
  isRoomChanging = false;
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

void GameManager::BackButtonClickCheck() {
  if (!CheckBackButtonCliked()) return;
  if (AnswerQuestionBoxNo()) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (ui->allLockReason.IsLock() || ui->allLockReasonWD.IsLock() || IsDialogueShowing()) return;
  // Closed pop-ups leave the stack; skip any that went away without telling it.
  while (!ui->onPopEvents.empty() && !ui->onPopEvents.back()) ui->onPopEvents.pop_back();
  if (!ui->onPopEvents.empty()) {
    ui->onPopEvents.back()->PopOff();
    return;
  }
  if (ui->pauseButtonLockReason.IsLock()) return;
  if (ui->isPausePanelOn)
    ui->PausePanelOff(true);
  else
    ui->PausePanelOn();
}

// ---------- small queries ----------

void GameManager::SetLightingManagerActive(bool isActive) {
  isDarkOn = isActive;
  StartRoutine(LightingRenewal(isActive));
}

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
  if (LocalizationManager* lm = LocalizationManager::Instance())
    lm->SetGlobalVariable("stageName", GetStageNameById(targetStageId));
  bool speedRun = gameState == GameState::Stage && playMode == PlayMode::SpeedRun;
  return (speedRun ? locale_askStageResetSpeedRun : locale_askStageResetNormal).GetLocalizedString();
}

bool GameManager::CheckStageInitCol(rt::Collider2D* col) {
  if (!col) return true;
  if (col->gameObject()->Layer() != rt::Layers::Index("Player")) return true;
  CharacterMoveController* mc = MoveController();
  return mc ? mc->isLoadInit : false;
}

rt::Vec2 GameManager::GetTargetSectionCamPosition() {
  StageInformation* stage = targetStageInformation.Get();
  RoomInformation* room = stage ? stage->targetRoomInformation.Get() : nullptr;
  SectionInformation* section = room ? room->GetTargetSectionInformation() : nullptr;
  if (!section) return {};
  rt::Vec3 p = section->GetCameraPosition();
  return {p.x, p.y};
}

void GameManager::OpenThisGamePlayStore() { OpenUrl("market://details?id=" + ApplicationIdentifier()); }

// ---------- speed-run explanation ----------

bool GameManager::CheckShowSpeedRunDialogue() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return false;
  return !dm->isShowSpeedRunModeOn.GetValue() && dm->GetStageClear("School");
}

void GameManager::ShowSpeedRunDialouge() {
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
  StartRoutine(RewardClickRoutine(*reward));
}

rt::Routine GameManager::RewardClickRoutine(RewardGoodsInformation reward) {
  std::function<void()> atDark = [this] { CloseClearPanelAndQuestion(); };
  rt::Routine title = TitleRoutine(std::move(atDark));
  co_await title;
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReasonWD(rewardClickLockStr);
  while (speedRunExplaining) co_await rt::Frames(1);
  co_await rt::Seconds(0.2f);
  rt::Routine open = OpenRewardMode(reward);
  co_await open;
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReasonWD(rewardClickLockStr);
}

RT_REGISTER(GameManager) {
  b.Field("isDebugMode", &GameManager::isDebugMode)
      .Field("showDebugButtonInDebug", &GameManager::showDebugButtonInDebug)
      .Field("passAdInDebug", &GameManager::passAdInDebug)
      .Field("targetStageInformation", &GameManager::targetStageInformation)
      .Field("cameraController", &GameManager::cameraController)
      .Field("darknessLighting", &GameManager::darknessLighting)
      .Field("poolingDictionary", &GameManager::poolingDictionary)
      .Field("isDarkOn", &GameManager::isDarkOn)
      .Field("sunnyDay", &GameManager::sunnyDay)
      .Field("gameState", &GameManager::gameState)
      .Field("nowStageId", &GameManager::nowStageId)
      .Field("isReset", &GameManager::isReset)
      .Field("playMode", &GameManager::playMode)
      .Field("locale_askStageResetNormal", &GameManager::locale_askStageResetNormal)
      .Field("locale_askStageResetSpeedRun", &GameManager::locale_askStageResetSpeedRun)
      .Field("speedRunModeAddDialogue", &GameManager::speedRunModeAddDialogue)
      .Field("hero", &GameManager::hero)
      .Field("titleController", &GameManager::titleController)
      .Field("rewardClickLockStr", &GameManager::rewardClickLockStr)
      .Field("timeLockReason", &GameManager::timeLockReason)
      .Method("ClickAfterSpeedRunDialogue", &GameManager::ClickAfterSpeedRunDialogue)
      .Method("OpenThisGamePlayStore", &GameManager::OpenThisGamePlayStore);
}

// ---------- calls into other managers and panels ----------

void GameManager::InitSound() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Init();
}

void GameManager::InitHero() {
  if (Hero* h = hero.Get()) h->Init();
}

void GameManager::StartSpeedRunUi() {
  UIManager* ui = UIManager::Instance();
  if (InStageSpeedRunUI* s = ui ? ui->inStageSpeedRunUI.Get() : nullptr) {
    s->SetActive(true);
    s->PlaySpeedRunCor();
  }
}

void GameManager::StopSpeedRunUi() {
  UIManager* ui = UIManager::Instance();
  if (InStageSpeedRunUI* s = ui ? ui->inStageSpeedRunUI.Get() : nullptr) s->SetActive(false);
}

void GameManager::SetTouchOn() {
  if (TouchController* tc = TouchController::Instance()) tc->isOn = true;
}

void GameManager::ShowCoinCounterLowered() {
  UIManager* ui = UIManager::Instance();
  if (CoinTextPanel* coins = ui ? ui->coinTextPanel.Get() : nullptr) {
    coins->FadeIn(0);
    coins->DoDown(0, 0);
  }
}

void GameManager::BuildModeOff() {
  if (TouchController* tc = TouchController::Instance()) tc->BuildModeOff();
}

void GameManager::ClearHero() {
  if (Hero* h = hero.Get()) h->CharClear();
}

void GameManager::CloseTileItemPopInstant() {
  UIManager* ui = UIManager::Instance();
  TileItemEventPop* pop = ui ? ui->tileItemEventPop.Get() : nullptr;
  if (pop && pop->isOn) pop->DoCloseInstant();
}

void GameManager::ClearBgmChangeLock() {
  if (SoundManager* sm = SoundManager::Instance()) sm->bgmChangeLock = false;
}

void GameManager::FaceHero(Dir4 dir) {
  Hero* h = hero.Get();
  if (CharacterAnimationController* anim = h ? h->characterAnimationController.Get() : nullptr) {
    anim->SetDir(dir);
  } else if (CharacterMoveController* mc = MoveController()) {
    mc->FaceDir4(dir);
  }
}

bool GameManager::AnswerQuestionBoxNo() {
  UIManager* ui = UIManager::Instance();
  SelectPanel* box = ui ? ui->selectPanel.Get() : nullptr;
  if (!box || !box->isOn) return false;
  box->ClickNo();
  return true;
}

bool GameManager::IsDialogueShowing() {
  UIManager* ui = UIManager::Instance();
  DialogueTextPanel* d = ui ? ui->dialogueTextPanel.Get() : nullptr;
  return d && d->isDialogueOn;
}

void GameManager::OpenUrl(const std::string& url) {
  rt::App* app = rt::App::Current();
  rt::Platform* platform = app ? app->GetPlatform() : nullptr;
  if (!platform || !platform->OpenURL(url)) rt::LogWarning("could not open {}", url);
}

std::string GameManager::ApplicationIdentifier() const { return "com.tilescape.game"; }

void GameManager::CoinCounterBehind() {
  UIManager* ui = UIManager::Instance();
  if (CoinTextPanel* coins = ui ? ui->coinTextPanel.Get() : nullptr) coins->SetSortMinus();
}

void GameManager::CoinCounterDefault() {
  UIManager* ui = UIManager::Instance();
  if (CoinTextPanel* coins = ui ? ui->coinTextPanel.Get() : nullptr) coins->SetSortDefault();
}

void GameManager::DialogueCoverInstant() {
  UIManager* ui = UIManager::Instance();
  if (DialogueTextPanel* d = ui ? ui->dialogueTextPanel.Get() : nullptr) d->DialougeFadeOutIns();
}

rt::TweenHandle GameManager::DialogueCoverFadeIn(float dur) {
  UIManager* ui = UIManager::Instance();
  DialogueTextPanel* d = ui ? ui->dialogueTextPanel.Get() : nullptr;
  return d ? d->DialougeFadeIn(dur) : rt::TweenHandle();
}

void GameManager::PlayPushButtonSound() {
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->pushButtonClip);
}

void GameManager::PlaySpeedRunDialogue() {
  rt::Ref<GameManager> self(this);
  DialougeStatic::PlayThis(speedRunModeAddDialogue, [self] {
    if (self) self->ClickAfterSpeedRunDialogue();
  }, true);
}

void GameManager::CloseClearPanelAndQuestion() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (StageClearPanel* p = ui->stageClearPanel.Get()) p->PanelOff();
  if (SelectPanel* box = ui->selectPanel.Get()) box->OffPanel2();
}

namespace {
bool IsRoomReward(const RewardGoodsInformation& r) {
  if (r.isRandom) return r.rewardGoodsCategory == RewardGoodsInformation::RewardGoodsCategory::MyRoom;
  GoodsInformation* g = r.goodsInformation.Get();
  return g && g->CheckThisRoomObject();
}
}  // namespace

rt::Routine GameManager::OpenRewardMode(RewardGoodsInformation reward) {
  TitleController* title = titleController.Get();
  if (!title) co_return;
  bool room = IsRoomReward(reward);
  rt::Ref<rt::GameObject> button = room ? title->myRoomButton : title->dressButton;
  rt::Ref<rt::Image> iconImg = room ? title->myRoomBtnIcon : title->dressBtnIcon;

  // A simulated press of the title's button.
  rt::Image* img = button ? button->GetComponent<rt::Image>() : nullptr;
  rt::Button* btn = button ? button->GetComponent<rt::Button>() : nullptr;
  rt::SpritePtr before = img ? img->sprite : nullptr;
  if (img && btn && btn->pressedSprite) img->SetSprite(btn->pressedSprite);
  ButtonIcon* icon = iconImg ? iconImg->gameObject()->GetComponent<ButtonIcon>() : nullptr;
  if (icon) icon->SetDownPosition();
  co_await rt::Seconds(0.2f);
  if (button && (img = button->GetComponent<rt::Image>())) img->SetSprite(before);
  if (iconImg && (icon = iconImg->gameObject()->GetComponent<ButtonIcon>())) icon->SetUpPosition();
  co_await rt::Seconds(0.1f);

  if (!(title = titleController.Get())) co_return;
  using G = GoodsInformation::GoodsType;
  GoodsInformation* goods = reward.goodsInformation.Get();
  if (reward.isRandom) {
    if (room)
      title->SetRoomMode();
    else
      title->SetDressMode();
  } else if (room) {
    title->SetRoomMode();
    if (MyRoomUi* ui = title->myRoomUi.Get())
      if (goods)
        if (MyRoomCategoryButton* b = ui->GetButtonByType(goods->myGoodsType)) ui->SetTargetButton(b);
  } else if (goods && goods->myGoodsType == G::clothColor) {
    title->SetDressMode();
    rt::Ref<DressRoomUI> dress = title->dressRoomUI;
    if (dress)
      if (DressRoomCategorySetButton* b = dress->GetButtonByType(G::hairStyle)) dress->ClickDressRoomCategorySetButton(b);
    co_await rt::Seconds(0.3f);
    rt::Ref<PaletteModeButton> palette = dress ? dress->paletteModeButton : rt::Ref<PaletteModeButton>();
    if (palette) palette->SetUp(false);
    co_await rt::Seconds(0.2f);
    if (palette) {
      palette->SetUp(true);
      palette->ClickThis();
    }
  } else {
    title->SetDressMode();
    if (DressRoomUI* dress = title->dressRoomUI.Get())
      if (goods)
        if (DressRoomCategorySetButton* b = dress->GetButtonByType(goods->myGoodsType))
          dress->ClickDressRoomCategorySetButton(b);
  }
}
