/*
 * Drives the title scene: start-up, the back button and back key, and the moves between the title,
 * the room and the dress room. titlePanelMode holds the current mode, and a new room is entered by
 * first running the old mode's exit through OffNowMode. Leaving either room leads back through
 * SetTitleMode, so the new mode is written after that call. The open stage list is not a mode of
 * its own: it is TitleMode with the list's isStageSelectMode set. Slides hide their objects on
 * completion, and most of those callbacks check the state again because the player may have turned
 * back.
 */
#include "title/TitleController.h"

#include "core/CameraController.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/ADCoinPanel.h"
#include "custom/DressRoomUI.h"
#include "custom/GotchaPanel.h"
#include "custom/MyRoomController.h"
#include "custom/MyRoomTileDrawer.h"
#include "custom/MyRoomUi.h"
#include "custom/RandomBoxButton.h"
#include "custom/StorePanel.h"
#include "custom/TutorialFurniture.h"
#include "engine/app/app.h"
#include "engine/motion/motion.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/SocialPlatformManager.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/touch/TouchController.h"
#include "ui/CoinTextPanel.h"
#include "title/CustomVisualButtonIconSetter.h"
#include "ui/SelectPanel.h"
#include "ui/SettingPanel.h"
#include "ui/CreditPanel.h"
#include "ui/LocalePanel.h"
#include "title/SpeedRunPanel.h"
#include "title/StageListPanel.h"
#include "title/TapToStart.h"
#include "ui/UiTween.h"

#include "debug/DebugAnimationTestPanel.h"
#include "debug/DebugPanel.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(TitleController) {
  RT_FIELD(titleBgmClip);
  RT_FIELD(backButtonObj);
  RT_FIELD(backButtonTrf);
  RT_FIELD(settingButtonObj);
  RT_FIELD(settingButtonTrf);
  RT_FIELD(titlePanelTrf);
  RT_FIELD(tapToStart);
  RT_FIELD(roomPanelObj);
  RT_FIELD(myRoomUiPanelTrf);
  RT_FIELD(dressPanelObj);
  RT_FIELD(dressUiPanelTrf);
  RT_FIELD(roomUiCanvas);
  RT_FIELD(dressUiCanvas);
  RT_FIELD(myRoomController);
  RT_FIELD(myRoomUi);
  RT_FIELD(myRoomTileDrawer);
  RT_FIELD(dressRoomUI);
  RT_FIELD(randomBoxButton);
  RT_FIELD(gotchaPanel);
  RT_FIELD(stageListPanel);
  RT_FIELD(settingPanel);
  RT_FIELD(customVisualButtonIconSetter);
  RT_FIELD(myRoomNewIcon);
  RT_FIELD(myDressNewIcon);
  RT_FIELD(myRoomButton);
  RT_FIELD(myRoomBtnIcon);
  RT_FIELD(dressButton);
  RT_FIELD(dressBtnIcon);
  RT_FIELD(coolDownObjs);
  RT_FIELD(locale_AppQuitAsk);
  RT_FIELD(locale_lackCoinText);
  RT_FIELD(lackTextPoolManager);
  RT_METHOD(SetRoomMode);
  RT_METHOD(SetDressMode);
  RT_METHOD(ClickBackButton);
  RT_METHOD(ClickSettingButton);
  RT_METHOD(ClickRankingButton);
}

namespace {
CameraController* Cam() { return CameraController::Current(); }
void SetTouchOn(bool on) {
  if (TouchController* tc = TouchController::Instance()) tc->isOn = on;
}
void SetCanvasOrder(rt::Canvas* c, int order) {
  if (c) c->SetSortingOrder(order);
}
// The room and the dress room put the back button where the coin counter
// stands on the title: the counter steps right of it while they are open.
void PlaceCoins(bool besideBackButton, float time) {
  CoinTextPanel* coins = CoinTextPanel::Find();
  if (!coins) return;
  rt::RectTransform* trf = coins->myTrf ? coins->myTrf.Get() : coins->gameObject()->GetComponent<rt::RectTransform>();
  if (trf) UiTween::AnchorX(trf, besideBackButton ? 28.0f : 12.0f, time);
}
}  // namespace

// The controller registered with GameManager wins; the search through the world serves callers
// that come before Init or run without a GameManager. The result can be null.
TitleController* TitleController::Find() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->titleController) return gm->titleController.Get();
  return rt::World::Get().FindFirstOfType<TitleController>(true);
}

// Null when there is no current camera, so callers test it before they start a move. The rig is
// moved for every change of place; the camera object is shifted separately, in local space, for
// the dress room.
rt::GameObject* TitleController::CameraRig() {
  CameraController* cam = Cam();
  return cam ? cam->Rig() : nullptr;
}

rt::GameObject* TitleController::CameraObject() const {
  CameraController* cam = Cam();
  return cam ? cam->camTrf.Get() : nullptr;
}

// ---------- start-up ----------

void TitleController::Start() {
  Init();
  if (SoundManager* sm = SoundManager::Instance()) sm->BgmPlay(titleBgmClip, 1, true);
  if (GameManager::IsDebugOn())
    if (UIManager* ui = UIManager::Instance())
      if (DebugPanel* dp = ui->debugPanel.Get()) dp->SetDebugTitle();
}

void TitleController::Init() {
  GameManager* gm = GameManager::Instance();
  DataManager* dm = DataManager::Instance();
  // Registered before the panels are set up, so that a Find call made during their Init already
  // gets this controller.
  if (gm) gm->titleController = this;
  if (StageListPanel* list = stageListPanel.Get()) {
    list->Init();
    if (list->speedRunPanel) list->speedRunPanel->Init();
  }
  if (myRoomController) myRoomController->Init();
  if (customVisualButtonIconSetter) customVisualButtonIconSetter->Renewal();
  // Without a DataManager both new-goods marks are simply off.
  SetDressNewIcon(dm && dm->GetIsNewGoodsDress());
  SetMyRoomNewIcon(dm && dm->GetIsNewGoodsMyRoom());
  if (settingPanel) settingPanel->Init();
  if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetActive(true);
  if (dressRoomUI) dressRoomUI->Init();
  if (myRoomUi) myRoomUi->Init();
  // Resets the mode in force, not the player's choice: that is kept by DataManager as the target
  // play mode, which the stage list reads when it opens.
  if (gm) gm->playMode = GameManager::PlayMode::Normal;
}

void TitleController::OnDestroy() {
  GameManager* gm = GameManager::Instance();
  // Clears only its own registration. If another title controller has registered before this one
  // is destroyed, that entry must survive.
  if (gm && gm->titleController.Get() == this) gm->titleController = nullptr;
}

// ---------- every frame ----------

void TitleController::Update() {
  CoolDownCheck();
  BackKeyCheck();
}

void TitleController::CoolDownCheck() {
  DataManager* dm = DataManager::Instance();
  // While the saved value is the word Nothing, the objects are left in whatever state they have.
  if (!dm || dm->lastFreeAdCoinClickTimeSaver.GetValue() == "Nothing") return;
  StorePanel* store = settingPanel ? settingPanel->storePanel.Get() : nullptr;
  ADCoinPanel* offer = store ? store->adCoinPanel.Get() : nullptr;
  if (!offer) return;
  // Asked on every frame, so the objects switch by themselves when the timer runs out, without an
  // event from the store panel.
  if (offer->CheckTimerEnd())
    CoolDownObjsOn();
  else
    CoolDownObjsOff();
}

// Works from the topmost layer down and returns after the first that takes the press, so one press
// closes one thing. The order of the blocks is the priority, and a new window has to be placed by
// what it covers.
void TitleController::BackKeyCheck() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->CheckBackButtonCliked()) return;
  // Presses outside the title state or during a load are ignored, so nothing can close or open
  // under a scene change.
  if (gm->gameState != GameManager::GameState::Title || gm->isLoading) return;
  StageListPanel* list = stageListPanel.Get();
  // 2. An open question is answered with no.
  if (SelectPanel* box = SelectPanel::Find(); box && box->isOn) {
    box->ClickNo();
    return;
  }
  // The settings window takes the press for itself, one layer a press: the
  // language window, then the credits, then the window; nothing else runs on
  // the same press.
  if (SettingPanel* settings = settingPanel.Get(); settings && settings->isOn) {
    LocalePanel* lang = settings->localePanel.Get();
    CreditPanel* credits = settings->creditPanel.Get();
    if (lang && lang->isOn)
      lang->OffThis(false);
    else if (credits && credits->isOn)
      credits->CreditPanelOff(true);
    else
      settings->OffThis(false);
    return;
  }
  // 3. Bare title: ask before quitting.
  if (titlePanelMode == TitlePanelMode::TitleMode && !(list && list->isStageSelectMode)) {
    // The condition above also requires a closed list, because the open list shares TitleMode;
    // without that part, back on the list would ask to quit.
    if (SelectPanel* box = SelectPanel::Find()) {
      rt::Ref<TitleController> self(this);
      box->OnPanel(
          locale_AppQuitAsk.GetLocalizedString(),
          [self] {
            // The controller may be gone by the time the player answers, so the flag is set
            // through a checked reference, while the quit itself does not depend on it.
            if (self) self->quitRequested = true;
            if (rt::App* app = rt::App::Current()) app->Quit(0);
          },
          {}, true, true);
    }
    SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
    return;
  }
  // 4. Random-box panel.
  if (GotchaPanel* gotcha = gotchaPanel.Get(); gotcha && gotcha->isOn) {
    // While the progress button is showing, the press is used up without closing the panel, and it
    // does not reach the room behind either.
    if (!(gotcha->progressButtonObj && gotcha->progressButtonObj->ActiveInHierarchy())) gotcha->DoOff();
    return;
  }
  // 5. Reset mode of the open list.
  if (list && list->isStageSelectMode && list->isResetMode) {
    // The back key only ends reset mode and keeps the list open, while the on-screen back button
    // ends the mode and closes the list too. During a sweep the press does nothing.
    if (!list->isResetAnimationPlaying) list->ClickResetButton();
    return;
  }
  // 6.
  ClickBackButton();
}

// ---------- back button ----------

void TitleController::ClickBackButton() {
  // BackButtonOff clears this flag at the start of its slide, so a second press while the button
  // is still leaving the screen has no effect. The back key ends up here as well and is held by
  // the same test.
  if (!isBackButtonOn) return;
  StageListPanel* list = stageListPanel.Get();
  if (list && list->isStageSelectMode && list->isResetMode) {
    // A running sweep must finish before the list goes away, so the press is dropped.
    if (list->isResetAnimationPlaying) return;
    // Reset mode is ended before the list closes; otherwise the icons and the close picture would
    // still be there at the next opening.
    list->ResetModeOff();
    SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
    list->StageSelectModeOff();
    return;
  }
  if (list && list->isStageSelectMode) {
    // Closes the panel without writing the target play mode here, unlike ClickSpeedRunButton.
    // StageSelectModeOn looks at that saved mode to decide whether to show the panel again.
    if (list->IsSpeedRunPanelOn()) list->speedRunPanel->PlayOffAnimation();
    list->StageSelectModeOff();
    SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
    return;
  }
  switch (titlePanelMode) {
    case TitlePanelMode::RoomMode: {
      // The room UI's own controller is preferred, with this title's reference as the fallback.
      MyRoomController* room = myRoomUi && myRoomUi->myRoomController ? myRoomUi->myRoomController.Get()
                                                                        : myRoomController.Get();
      TutorialFurniture* tutorial = room ? room->tutorialFurniture.Get() : nullptr;
      if (tutorial && tutorial->isOn) {
        // An open tutorial takes the press as a yes, and the room stays open.
        tutorial->ClickYesButton();
        return;
      }
      RoomModeOff();
      break;
    }
    case TitlePanelMode::DressMode:
      DressModeOff();
      break;
    case TitlePanelMode::TitleMode:
      // Reached only with the back button on and the list closed; it settles the title view again
      // without a delay.
      SetTitleMode(0);
      break;
  }
  SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
}

// ---------- modes ----------

void TitleController::SetHeroTeleport() {
  CharacterMoveController* mc = Hero::GetMover();
  if (!mc) return;
  // Cuts a walk short by putting the hero on its destination at once. The dress room aims the
  // camera at the hero's body, so the hero must not still be on the way when that position is
  // read.
  if (mc->isMoving) {
    mc->MoveOff(false);
    mc->Teleport(rt::Vec2{mc->lastDestination.x, mc->lastDestination.y}, true);
  }
  // Done whether or not the hero was walking.
  mc->FaceDir4(Dir4::Down);
}

void TitleController::SetRoomMode() {
  // A repeated tap would otherwise run RoomModeOff on the room that is already open and then play
  // its entry again.
  if (titlePanelMode == TitlePanelMode::RoomMode) return;
  SetCanvasOrder(roomUiCanvas.Get(), 1);
  // Must come before titlePanelMode is written, since it picks the exit by the old mode. Coming
  // from the dress room, the exit calls SetTitleMode, which sets TitleMode and brings the setting
  // button back; the next two lines override both.
  OffNowMode();
  SettingButtonOff();
  titlePanelMode = TitlePanelMode::RoomMode;
  if (roomPanelObj) roomPanelObj->SetActive(true);
  PlaceCoins(true, moveTime);
  float t = moveTime + 0.2f;
  BackButtonOn(t, 0, rt::Ease::OutBack);
  if (randomBoxButton) randomBoxButton->OnThis(t, 0, rt::Ease::OutBack);
  if (rt::RectTransform* bar = myRoomUiPanelTrf.Get()) {
    UiTween::Kill(bar);
    // Starts from the hidden height each time, so the bar makes its full slide even if an earlier
    // exit was cut off half way.
    bar->anchoredPosition = {0, -136};
    UiTween::AnchorY(bar, 0, t).SetEase(rt::Ease::OutBack);
  }
  SetHeroTeleport();
  // The room view sits one tile below the title view; RoomModeOff takes the rig back to the
  // origin.
  if (rt::GameObject* rig = CameraRig())
    rt::DOMove(rig, {0, -static_cast<float>(MyExtensions::tileSize), 0}, moveTime + 0.25f);
  if (myRoomUi) myRoomUi->Renewal();
  // Opening the room counts as having seen the new goods. The saved flag is cleared along with the
  // icon, or Init would show the mark again.
  if (DataManager* dm = DataManager::Instance()) dm->SetIsNewGoodsMyRoom(false);
  SetMyRoomNewIcon(false);
  InvokeTitleUiClickEvent();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void TitleController::SetDressMode() {
  if (titlePanelMode == TitlePanelMode::DressMode) return;
  SetCanvasOrder(dressUiCanvas.Get(), 1);
  // Comes before the camera moves below, because GetDressModeCamPosition reads where the hero
  // stands at the moment of the call.
  SetHeroTeleport();
  OffNowMode();
  SettingButtonOff();
  titlePanelMode = TitlePanelMode::DressMode;
  if (dressPanelObj) dressPanelObj->SetActive(true);
  PlaceCoins(true, moveTime);
  float t = 0.4f;
  BackButtonOn(t, 0, rt::Ease::OutBack);
  if (randomBoxButton) randomBoxButton->OnThis(t, 0, rt::Ease::OutBack);
  if (rt::RectTransform* bar = dressUiPanelTrf.Get()) {
    UiTween::Kill(bar);
    bar->anchoredPosition = {0, -136};
    UiTween::AnchorY(bar, 0, t).SetEase(rt::Ease::OutBack);
  }
  float camTime = moveTime + 0.4f;
  // Takes out the camera's own sideways and vertical offset, so the rig position alone decides
  // what is centred. DressModeOff restores the offset from cameraPivot.
  if (rt::GameObject* cam = CameraObject()) rt::DOLocalMove(cam, {0, 0, -10}, camTime);
  if (rt::GameObject* rig = CameraRig()) rt::DOMove(rig, GetDressModeCamPosition(), camTime);
  // Runs for the same camTime as both moves, so the close-up and the pan end together.
  if (CameraController* cc = Cam()) cc->DoSetZoom(2, camTime, rt::Ease::OutQuad);
  if (DataManager* dm = DataManager::Instance()) dm->SetIsNewGoodsDress(false);
  if (dressRoomUI) dressRoomUI->Renewal();
  SetDressNewIcon(false);
  InvokeTitleUiClickEvent();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void TitleController::RoomModeOff() {
  SetCanvasOrder(roomUiCanvas.Get(), -1);
  if (myRoomUi) myRoomUi->BuildModeOff();
  float t = 0.4f;
  if (rt::RectTransform* bar = myRoomUiPanelTrf.Get()) {
    UiTween::Kill(bar);
    rt::Ref<TitleController> self(this);
    UiTween::AnchorY(bar, -136, t).SetEase(rt::Ease::InBack).OnComplete([self] {
      // The panel stays active until its bar is down, and is then hidden only if the player has
      // not come back to the room during the slide.
      if (self && self->roomPanelObj && self->titlePanelMode != TitlePanelMode::RoomMode)
        self->roomPanelObj->SetActive(false);
    });
  } else if (roomPanelObj) {
    // With no bar there is no slide to wait for, so the panel goes at once.
    roomPanelObj->SetActive(false);
  }
  BackButtonOff(t, 0, rt::Ease::InBack);
  if (randomBoxButton) randomBoxButton->OffThis(t, 0, rt::Ease::InBack);
  if (myRoomUi) myRoomUi->ColorWindowOffWithRoomModeOff();
  // With t at 0.4 s the camera waits 0.2 s, letting the bar start to leave first, and arrives at
  // 0.6 s. The title view gets the same 0.2 s delay below.
  if (rt::GameObject* rig = CameraRig()) rt::DOMove(rig, {0, 0, 0}, t).SetDelay(t * 0.5f);
  SetTitleMode(t * 0.5f);
}

void TitleController::DressModeOff() {
  SetCanvasOrder(dressUiCanvas.Get(), -1);
  if (customVisualButtonIconSetter) customVisualButtonIconSetter->Renewal();
  float t = 0.4f;
  if (rt::RectTransform* bar = dressUiPanelTrf.Get()) {
    UiTween::Kill(bar);
    rt::Ref<TitleController> self(this);
    UiTween::AnchorY(bar, -136, t).SetEase(rt::Ease::InBack).OnComplete([self] {
      // Same check as in RoomModeOff: a return to the dress room during the slide keeps the panel
      // shown.
      if (self && self->dressPanelObj && self->titlePanelMode != TitlePanelMode::DressMode)
        self->dressPanelObj->SetActive(false);
    });
  } else if (dressPanelObj) {
    dressPanelObj->SetActive(false);
  }
  BackButtonOff(t, 0, rt::Ease::InBack);
  if (randomBoxButton) randomBoxButton->OffThis(t, 0, rt::Ease::InBack);
  if (dressRoomUI) dressRoomUI->ColorWindowOffWithDressModeOff();
  float camTime = moveTime + 0.4f;
  // Undoes the three camera changes of SetDressMode, local offset, rig position and zoom, all over
  // the same camTime and with the same ease.
  if (rt::GameObject* cam = CameraObject())
    rt::DOLocalMove(cam, {MyExtensions::cameraPivot.x, MyExtensions::cameraPivot.y, -10}, camTime)
        .SetEase(rt::Ease::OutQuad);
  if (rt::GameObject* rig = CameraRig()) rt::DOMove(rig, {0, 0, 0}, camTime).SetEase(rt::Ease::OutQuad);
  if (CameraController* cc = Cam()) cc->DoSetZoom(1, camTime, rt::Ease::OutQuad);
  SetTitleMode(t * 0.5f);
  if (GameManager::IsDebugOn())
    if (auto* test = rt::World::Get().FindFirstOfType<DebugAnimationTestPanel>(true)) test->SetDefault();
}

// Runs the exit of the current mode. The room exits leave titlePanelMode at TitleMode, so a caller
// sets its new mode afterwards.
void TitleController::OffNowMode() {
  switch (titlePanelMode) {
    case TitlePanelMode::TitleMode: TitleModeOff(); break;
    case TitlePanelMode::RoomMode: RoomModeOff(); break;
    case TitlePanelMode::DressMode: DressModeOff(); break;
  }
}

// Puts the title view away for a room or for the stage list. It does not write titlePanelMode; the
// room entries do that themselves, and the list leaves it unchanged.
void TitleController::TitleModeOff() {
  SetTouchOn(false);
  UiTween::Kill(titlePanelTrf.Get());
  UiTween::AnchorY(titlePanelTrf.Get(), -82, moveTime);
  if (tapToStart) tapToStart->FadeOut(moveTime, 0);
  // The panel holds the logo and the full-screen tap area: in the room and the
  // dress room it must neither cover the room nor open the stage list.
  if (rt::CanvasGroup* cg = TitlePanelGroup()) {
    UiTween::Kill(cg);
    // Input is cut at once rather than at the end of the fade, so a tap on the fading panel is not
    // taken.
    cg->blocksRaycasts = false;
    cg->interactable = false;
    UiTween::Alpha(cg, 0, moveTime * 0.5f);
  }
}

// The canvas group is optional: without one, the title panel still slides, but the fade and the
// input switch are skipped.
rt::CanvasGroup* TitleController::TitlePanelGroup() const {
  rt::RectTransform* trf = titlePanelTrf.Get();
  return trf ? trf->gameObject()->GetComponent<rt::CanvasGroup>() : nullptr;
}

// The common way back to the title from either room and from the list. The delay holds back only
// what moves or fades; the mode, the hero's touch control and the panel's input change
// immediately.
void TitleController::SetTitleMode(float delay) {
  SettingButtonOn(delay);
  PlaceCoins(false, moveTime);
  titlePanelMode = TitlePanelMode::TitleMode;
  SetTouchOn(true);
  UiTween::Kill(titlePanelTrf.Get());
  UiTween::AnchorY(titlePanelTrf.Get(), 0, moveTime).SetDelay(delay);
  if (tapToStart) tapToStart->FadeIn(moveTime, delay);
  if (rt::CanvasGroup* cg = TitlePanelGroup()) {
    UiTween::Kill(cg);
    // Given back before the delay has passed, so a tap is accepted while the panel is still coming
    // in.
    cg->blocksRaycasts = true;
    cg->interactable = true;
    UiTween::Alpha(cg, 1, moveTime).SetDelay(delay);
  }
}

// ---------- button slides ----------

void TitleController::BackButtonOn(float m, float d, rt::EaseSpec e) {
  // Raised before the slide, so the button works at once and the hide callback of an earlier
  // BackButtonOff sees that it must not act.
  isBackButtonOn = true;
  if (backButtonObj) backButtonObj->SetActive(true);
  UiTween::Kill(backButtonTrf.Get());
  UiTween::AnchorY(backButtonTrf.Get(), -24, m).SetDelay(d).SetEase(e);
}

void TitleController::BackButtonOff(float m, float d, rt::EaseSpec e) {
  isBackButtonOn = false;
  UiTween::Kill(backButtonTrf.Get());
  rt::Ref<TitleController> self(this);
  UiTween::AnchorY(backButtonTrf.Get(), 64, m).SetDelay(d).SetEase(e).OnComplete([self] {
    // Hides the button only if it was not called back during the slide.
    if (self && !self->isBackButtonOn && self->backButtonObj) self->backButtonObj->SetActive(false);
  });
}

void TitleController::SettingButtonOn(float delay) {
  if (settingButtonObj) settingButtonObj->SetActive(true);
  // SettingButtonOff hides the button at the end of its slide without checking any flag, so that
  // slide has to be stopped here or the button would vanish again after being shown.
  UiTween::Kill(settingButtonTrf.Get());
  UiTween::AnchorY(settingButtonTrf.Get(), -24, moveTime).SetDelay(delay);
}

void TitleController::SettingButtonOff() {
  UiTween::Kill(settingButtonTrf.Get());
  // The callback needs only the button object, so it holds a reference to that instead of the
  // controller and checks it when the slide ends.
  rt::Ref<rt::GameObject> obj = settingButtonObj;
  UiTween::AnchorY(settingButtonTrf.Get(), 14, moveTime).OnComplete([obj] {
    if (obj) obj->SetActive(false);
  });
}

// ---------- other buttons and marks ----------

void TitleController::ClickSettingButton() {
  if (SettingPanel* s = settingPanel.Get()) {
    // The state is chosen before the panel opens, so it opens in setting mode whatever it showed
    // last.
    s->SetPanelState(SettingPanel::SettingPanelState::SettingMode, false);
    s->OnThis(false);
  }
  InvokeTitleUiClickEvent();
}

void TitleController::ClickRankingButton() {
  if (SocialPlatformManager* sp = SocialPlatformManager::Instance()) sp->ShowLeadrBoardUI();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void TitleController::InvokeTitleUiClickEvent() {
  if (!titleUiClickEvent.Empty()) titleUiClickEvent.Invoke();
}

void TitleController::SetDressNewIcon(bool b) {
  if (myDressNewIcon) myDressNewIcon->SetActive(b);
}

void TitleController::SetMyRoomNewIcon(bool b) {
  if (myRoomNewIcon) myRoomNewIcon->SetActive(b);
}

// Aims from the hero's body: one tile down, then 18 up. Without a hero the origin takes the body's
// place, so the result is still usable.
rt::Vec3 TitleController::GetDressModeCamPosition() {
  Hero* hero = Hero::Get();
  rt::Vec3 p = hero ? hero->BodyPosition() : rt::Vec3{};
  float tile = static_cast<float>(MyExtensions::tileSize);
  return {p.x, p.y - tile + 18, p.z};
}

rt::Vec3 TitleController::GetDressColorModeCamPosition() {
  rt::Vec3 p = GetDressModeCamPosition();
  // Same height as the normal dress view but 27 further along x, which moves the hero off centre
  // by that much.
  return {p.x + 27, p.y, p.z};
}

void TitleController::CoolDownObjsOn() {
  for (auto& o : coolDownObjs)
    if (o) o->SetActive(true);
}

void TitleController::CoolDownObjsOff() {
  for (auto& o : coolDownObjs)
    if (o) o->SetActive(false);
}
