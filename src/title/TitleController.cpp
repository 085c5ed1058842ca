#include "title/TitleController.h"

#include "core/PoolingManagerBase.h"
#include "custom/DressRoomUI.h"
#include "custom/GotchaPanel.h"
#include "custom/MyRoomController.h"
#include "custom/MyRoomTileDrawer.h"
#include "custom/MyRoomUi.h"
#include "custom/RandomBoxButton.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/world.h"
#include "title/CustomVisualButtonIconSetter.h"
#include "title/SettingPanel.h"
#include "title/StageListPanel.h"
#include "title/TapToStart.h"

RT_REGISTER(TitleController) {
  b.Field("backButtonObj", &TitleController::backButtonObj)
      .Field("backButtonTrf", &TitleController::backButtonTrf)
      .Field("settingButtonObj", &TitleController::settingButtonObj)
      .Field("settingButtonTrf", &TitleController::settingButtonTrf)
      .Field("titlePanelTrf", &TitleController::titlePanelTrf)
      .Field("tapToStart", &TitleController::tapToStart)
      .Field("roomPanelObj", &TitleController::roomPanelObj)
      .Field("myRoomUiPanelTrf", &TitleController::myRoomUiPanelTrf)
      .Field("dressPanelObj", &TitleController::dressPanelObj)
      .Field("dressUiPanelTrf", &TitleController::dressUiPanelTrf)
      .Field("roomUiCanvas", &TitleController::roomUiCanvas)
      .Field("dressUiCanvas", &TitleController::dressUiCanvas)
      .Field("myRoomController", &TitleController::myRoomController)
      .Field("myRoomUi", &TitleController::myRoomUi)
      .Field("myRoomTileDrawer", &TitleController::myRoomTileDrawer)
      .Field("dressRoomUI", &TitleController::dressRoomUI)
      .Field("randomBoxButton", &TitleController::randomBoxButton)
      .Field("gotchaPanel", &TitleController::gotchaPanel)
      .Field("stageListPanel", &TitleController::stageListPanel)
      .Field("settingPanel", &TitleController::settingPanel)
      .Field("customVisualButtonIconSetter", &TitleController::customVisualButtonIconSetter)
      .Field("myRoomNewIcon", &TitleController::myRoomNewIcon)
      .Field("myDressNewIcon", &TitleController::myDressNewIcon)
      .Field("myRoomButton", &TitleController::myRoomButton)
      .Field("myRoomBtnIcon", &TitleController::myRoomBtnIcon)
      .Field("dressButton", &TitleController::dressButton)
      .Field("dressBtnIcon", &TitleController::dressBtnIcon)
      .Field("coolDownObjs", &TitleController::coolDownObjs)
      .Field("locale_AppQuitAsk", &TitleController::locale_AppQuitAsk)
      .Field("locale_lackCoinText", &TitleController::locale_lackCoinText)
      .Field("lackTextPoolManager", &TitleController::lackTextPoolManager)
      .Method("SetRoomMode", &TitleController::SetRoomMode)
      .Method("SetDressMode", &TitleController::SetDressMode)
      .Method("ClickBackButton", &TitleController::ClickBackButton)
      .Method("ClickSettingButton", &TitleController::ClickSettingButton)
      .Method("ClickRankingButton", &TitleController::ClickRankingButton);
}

TitleController* TitleController::Find() { return rt::World::Get().FindFirstOfType<TitleController>(); }
void TitleController::Init() {}
void TitleController::SetRoomMode() {}
void TitleController::SetDressMode() {}
void TitleController::RoomModeOff() {}
void TitleController::DressModeOff() {}
void TitleController::TitleModeOff() {}
void TitleController::OffNowMode() {}
void TitleController::SetTitleMode(float) {}
void TitleController::BackButtonOn(float, float, rt::EaseSpec) {}
void TitleController::BackButtonOff(float, float, rt::EaseSpec) {}
void TitleController::SettingButtonOn(float) {}
void TitleController::SettingButtonOff() {}
void TitleController::ClickBackButton() {}
void TitleController::ClickSettingButton() {}
void TitleController::ClickRankingButton() {}
void TitleController::InvokeTitleUiClickEvent() {
  if (!titleUiClickEvent.Empty()) titleUiClickEvent.Invoke();
}
void TitleController::SetDressNewIcon(bool) {}
void TitleController::SetMyRoomNewIcon(bool) {}
rt::Vec3 TitleController::GetDressModeCamPosition() { return {}; }
rt::Vec3 TitleController::GetDressColorModeCamPosition() { return {}; }
void TitleController::CoolDownObjsOn() {}
void TitleController::CoolDownObjsOff() {}
void TitleController::SetHeroTeleport() {}
void TitleController::BackKeyCheck() {}
void TitleController::CoolDownCheck() {}
void TitleController::Start() {}
void TitleController::Update() {}
void TitleController::OnDestroy() {}
void TitleController::ShowBackButton(bool) {}
rt::GameObject* TitleController::CameraRig() const { return nullptr; }
rt::GameObject* TitleController::CameraObject() const { return nullptr; }
