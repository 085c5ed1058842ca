/*
 * Carries out the game flow's requests on the stage, hero, title and UI objects. Targets are
 * looked up at the time of the call, through a singleton or a Ref, so the flow code need not know
 * which of them exist. Three methods do more than forward: ClearSceneBase empties the leaving
 * scene in the dark, BackButtonClickCheck picks one answer to a key press, and OpenRewardMode
 * leads the title to a reward's category. The type's registration is here as well.
 */
#include "core/GameManager.h"

// GameManager's calls into the other subsystems (stage, panels, title, dress
// room), each a no-op while that one is absent.
#include "core/ButtonIcon.h"
#include "core/CameraController.h"
#include "core/GoodsInformation.h"
#include "core/PoolingDictionary.h"
#include "core/RewardGoodsInformation.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "core/UnitManager.h"
#include "custom/DressRoomUI.h"
#include "custom/MyRoomUi.h"
#include "custom/PaletteModeButton.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/lighting.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "stage/build/TileItemEventPop.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/TutorialFinger.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/nav/NavHost.h"
#include "stage/popups/PopEvent.h"
#include "stage/touch/TouchController.h"
#include "title/TitleController.h"
#include "ui/CoinTextPanel.h"
#include "ui/InStageSpeedRunUI.h"
#include "ui/SelectPanel.h"
#include "ui/StageClearPanel.h"

Hero* GameManager::GetHero() const { return hero.Get(); }

// Null both without a hero and with a hero that has no controller, so callers need one check.
CharacterMoveController* GameManager::MoveController() const {
  Hero* h = hero.Get();
  return h ? h->characterMoveController.Get() : nullptr;
}

// Points into the controller itself, so use it at once and do not keep it across a wait.
LockReason* GameManager::HeroMoveLock() const {
  CharacterMoveController* c = MoveController();
  return c ? &c->moveLockReason : nullptr;
}

// Called from the dark callbacks of StageLoadRoutine and TitleRoutine, before the next scene
// loads. It leaves no UI lock standing, so the caller has to add its own again afterwards.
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
  // Comes after the item pop-up is closed, so a reason added by the closing does not outlast the
  // clear.
  if (ui) ui->popEventCloseLockReason.ClearLockReasons();
  if (CameraController* cam = cameraController.Get()) {
    // Tweens stop before the zoom is reset, or a running one could write over the 1.
    cam->KillCameraTweens();
    cam->SetZoom(1);
  }
  isDarkOn = false;
  StartRoutine(LightingRenewal(false));
  StopSpeedRunUi();
  ClearBgmChangeLock();
  // Listeners run last, when everything above has been cleared, and are then dropped; they must be
  // added again for the next scene change.
  if (!clearSceneAction.Empty()) {
    clearSceneAction.Invoke();
    clearSceneAction.Clear();
  }
}

// One press does one thing, tried in order: answer No in an open question box, close the newest
// pop-up, then toggle the pause panel. The box comes before the lock check, so it can be answered
// while the UI is locked; the other two cannot happen under a lock or a dialogue.
void GameManager::BackButtonClickCheck() {
  if (!CheckBackButtonCliked()) return;
  if (AnswerQuestionBoxNo()) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (ui->allLockReason.IsLock() || ui->allLockReasonWD.IsLock() || IsDialogueShowing()) return;
  // Closed pop-ups leave the stack; skip any that went away without telling it.
  while (!ui->onPopEvents.empty() && !ui->onPopEvents.back()) ui->onPopEvents.pop_back();
  // With a stack of A and a vanished B, the loop drops B and this closes A; the pause panel waits
  // for another press.
  if (!ui->onPopEvents.empty()) {
    ui->onPopEvents.back()->PopOff();
    return;
  }
  // Blocks just the pause panel; pop-ups above still close under this lock.
  if (ui->pauseButtonLockReason.IsLock()) return;
  if (ui->isPausePanelOn)
    ui->PausePanelOff(true);
  else
    ui->PausePanelOn();
}

// A missing collider or one outside the "Player" layer passes with true. For the player the answer
// is the move controller's isLoadInit, and false if there is no controller.
bool GameManager::CheckStageInitCol(rt::Collider2D* col) {
  if (!col) return true;
  if (col->gameObject()->Layer() != rt::Layers::Index("Player")) return true;
  CharacterMoveController* mc = MoveController();
  return mc ? mc->isLoadInit : false;
}

// Follows stage, room and section in turn; a gap anywhere gives a default Vec2, not an error.
rt::Vec2 GameManager::GetTargetSectionCamPosition() {
  StageInformation* stage = targetStageInformation.Get();
  RoomInformation* room = stage ? stage->targetRoomInformation.Get() : nullptr;
  SectionInformation* section = room ? room->GetTargetSectionInformation() : nullptr;
  if (!section) return {};
  rt::Vec3 p = section->GetCameraPosition();
  return {p.x, p.y};
}

// Takes the room as a stage object; the routine holds it by reference.
void GameManager::RoomChange(RoomInformation* roomInformation, int sectionNumber, rt::Vec3 targetPosition,
                             bool changeDir, Dir4 targetDir) {
  // A request during a running change is dropped, not queued.
  if (isRoomChanging) return;
  StartRoutine(RoomChangeRoutine(roomInformation, sectionNumber, targetPosition, changeDir, targetDir));
}

// The registration reads fields that point into the stage and the title.
RT_REGISTER(GameManager) {
  // Run-time state such as isLoading, isClear and isRoomChanging is left out of this list; a new
  // field that scene data should set has to be added here.
  RT_FIELD(isDebugMode);
  RT_FIELD(showDebugButtonInDebug);
  RT_FIELD(passAdInDebug);
  RT_FIELD(targetStageInformation);
  RT_FIELD(cameraController);
  RT_FIELD(darknessLighting);
  RT_FIELD(poolingDictionary);
  RT_FIELD(isDarkOn);
  RT_FIELD(sunnyDay);
  RT_FIELD(gameState);
  RT_FIELD(nowStageId);
  RT_FIELD(isReset);
  RT_FIELD(playMode);
  RT_FIELD(locale_askStageResetNormal);
  RT_FIELD(locale_askStageResetSpeedRun);
  RT_FIELD(speedRunModeAddDialogue);
  RT_FIELD(hero);
  RT_FIELD(titleController);
  RT_FIELD(rewardClickLockStr);
  RT_FIELD(timeLockReason);
  RT_METHOD(ClickAfterSpeedRunDialogue);
  RT_METHOD(OpenThisGamePlayStore);
}

void GameManager::InitItems() {
  if (ItemManager* im = ItemManager::Instance()) im->Init();
}

void GameManager::InitUi() {
  if (UIManager* ui = UIManager::Instance()) ui->Init();
}

void GameManager::LockHeroMove(const char* reason) {
  if (LockReason* lock = HeroMoveLock()) lock->AddLockReason(reason);
}

void GameManager::SetHeroLoadInit() {
  if (CharacterMoveController* mc = MoveController()) mc->SetLoadInit();
}

void GameManager::SetHeroMoveInit(bool on) {
  if (CharacterMoveController* mc = MoveController()) mc->isMoveInit = on;
}

void GameManager::MarkHeroTeleport() {
  if (CharacterMoveController* mc = MoveController()) mc->lastTeleport = true;
}

void GameManager::TeleportHero(rt::Vec2 position) {
  if (CharacterMoveController* mc = MoveController()) mc->Teleport(position, false);
}

void GameManager::StartNavScan() { NavHost::StartScan(); }

bool GameManager::IsNavScanning() { return NavHost::IsScanning(); }

// The lock lasts until UnlockAllUi gets the same reason text or ClearSceneBase empties the locks.
void GameManager::LockAllUi(const std::string& reason) {
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(reason);
}

void GameManager::UnlockAllUi(const std::string& reason) {
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(reason);
}

// A second set of reasons, kept apart from the one above; the back key respects both.
void GameManager::LockAllUiWD(const std::string& reason) {
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReasonWD(reason);
}

void GameManager::UnlockAllUiWD(const std::string& reason) {
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReasonWD(reason);
}

void GameManager::ShowInGamePanel(bool on) {
  UIManager* ui = UIManager::Instance();
  if (ui && ui->inGamePanel) ui->inGamePanel->SetActive(on);
}

void GameManager::SaveRoomPosition(const rt::Ref<RoomInformation>& room, int section) {
  if (StageInformation* stage = targetStageInformation.Get()) stage->SaveRoomPosition(room.Get(), section);
}

void GameManager::EnterRoom(const rt::Ref<RoomInformation>& room, int section) {
  if (StageInformation* stage = targetStageInformation.Get()) stage->SetTargetRoomInformation(room.Get(), section, false);
}

void GameManager::InitSound() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Init();
}

void GameManager::InitHero() {
  if (Hero* h = hero.Get()) h->Init();
}

// The panel is made active before its routine starts; StopSpeedRunUi only makes it inactive.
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

// The move controller is asked to turn the hero only when there is no animation controller.
void GameManager::FaceHero(Dir4 dir) {
  Hero* h = hero.Get();
  if (CharacterAnimationController* anim = h ? h->characterAnimationController.Get() : nullptr) {
    anim->SetDir(dir);
  } else if (CharacterMoveController* mc = MoveController()) {
    mc->FaceDir4(dir);
  }
}

// True means the press has been used up, and BackButtonClickCheck stops there.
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

// Without a panel the caller gets an empty handle to wait on.
rt::TweenHandle GameManager::DialogueCoverFadeIn(float dur) {
  UIManager* ui = UIManager::Instance();
  DialogueTextPanel* d = ui ? ui->dialogueTextPanel.Get() : nullptr;
  return d ? d->DialougeFadeIn(dur) : rt::TweenHandle();
}

void GameManager::PlayPushButtonSound() {
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->pushButtonClip);
}

void GameManager::PlaySpeedRunDialogue() {
  // The dialogue may outlast this object, so the callback holds a Ref and checks it instead of
  // using a bare this.
  rt::Ref<GameManager> self(this);
  DialougeStatic::PlayThis(speedRunModeAddDialogue, [self] {
    if (self) self->ClickAfterSpeedRunDialogue();
  }, true);
}

// RewardClickRoutine passes this as the title change's action, so it runs in the dark, after
// ClearSceneBase.
void GameManager::CloseClearPanelAndQuestion() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (StageClearPanel* p = ui->stageClearPanel.Get()) p->PanelOff();
  if (SelectPanel* box = ui->selectPanel.Get()) box->OffPanel2();
}

namespace {
// A random reward is judged by its category alone, a fixed one by its goods. A fixed reward with
// no goods gives false and so ends up on the dress side.
bool IsRoomReward(const RewardGoodsInformation& r) {
  if (r.isRandom) return r.rewardGoodsCategory == RewardGoodsInformation::RewardGoodsCategory::MyRoom;
  GoodsInformation* g = r.goodsInformation.Get();
  return g && g->CheckThisRoomObject();
}
}  // namespace

// Shows the title's room or dress button pressed for 0.2 s, waits 0.1 s more, then opens that mode
// at the reward's category. Objects can go away during a wait, so raw pointers taken before one
// are fetched again after it.
rt::Routine GameManager::OpenRewardMode(RewardGoodsInformation reward) {
  TitleController* title = titleController.Get();
  if (!title) co_return;
  bool room = IsRoomReward(reward);
  rt::Ref<rt::GameObject> button = room ? title->myRoomButton : title->dressButton;
  rt::Ref<rt::Image> iconImg = room ? title->myRoomBtnIcon : title->dressBtnIcon;

  // A simulated press of the title's button.
  rt::Image* img = button ? button->GetComponent<rt::Image>() : nullptr;
  rt::Button* btn = button ? button->GetComponent<rt::Button>() : nullptr;
  // Kept across the wait, so the normal look can be put back.
  rt::SpritePtr before = img ? img->sprite : nullptr;
  if (img && btn && btn->pressedSprite) img->SetSprite(btn->pressedSprite);
  ButtonIcon* icon = iconImg ? iconImg->gameObject()->GetComponent<ButtonIcon>() : nullptr;
  if (icon) icon->SetDownPosition();
  co_await rt::Seconds(0.2f);
  // Looked up again because the earlier pointer may be stale. With no pressed sprite this sets the
  // same picture again.
  if (button && (img = button->GetComponent<rt::Image>())) img->SetSprite(before);
  if (iconImg && (icon = iconImg->gameObject()->GetComponent<ButtonIcon>())) icon->SetUpPosition();
  co_await rt::Seconds(0.1f);

  // The title itself may have gone during the waits, and then no mode is opened.
  if (!(title = titleController.Get())) co_return;
  using G = GoodsInformation::GoodsType;
  GoodsInformation* goods = reward.goodsInformation.Get();
  if (reward.isRandom) {
    if (room)
      title->SetRoomMode();
    else
      title->SetDressMode();
  } else if (room) {
    // The mode opens even if the room panel, the goods or a matching button is missing; only the
    // category choice is skipped then.
    title->SetRoomMode();
    if (MyRoomUi* ui = title->myRoomUi.Get())
      if (goods)
        if (MyRoomCategoryButton* b = ui->GetButtonByType(goods->myGoodsType)) ui->SetTargetButton(b);
  } else if (goods && goods->myGoodsType == G::clothColor) {
    // A cloth colour is reached through the hairStyle category and then the palette button, which
    // is shown pressed before it is clicked. The waits add up to 0.2 + 0.1 + 0.3 + 0.2 = 0.8 s
    // from the start of the routine to that click.
    title->SetDressMode();
    // Held as a Ref because the palette is read from it after a wait; the last branch has no wait
    // and uses a plain pointer.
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
    // Takes the remaining fixed rewards, including one without goods, which opens the dress mode
    // with no category chosen.
    title->SetDressMode();
    if (DressRoomUI* dress = title->dressRoomUI.Get())
      if (goods)
        if (DressRoomCategorySetButton* b = dress->GetButtonByType(goods->myGoodsType))
          dress->ClickDressRoomCategorySetButton(b);
  }
}
