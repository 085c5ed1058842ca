#pragma once
// Runs the title scene: the plain title, the personal-room editor and the
// dress room as modes, their camera moves, the back button and back key, the
// setting and ranking buttons, and the new-goods and free-coin marks.
#include <string>
#include <vector>

#include "core/LocaleUtils.h"
#include "engine/core/math.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace rt {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace rt

class TapToStart;
class MyRoomController;
class MyRoomUi;
class MyRoomTileDrawer;
class DressRoomUI;
class RandomBoxButton;
class GotchaPanel;
class StageListPanel;
class SettingPanel;
class CustomVisualButtonIconSetter;
class PoolingManagerBase;

class TitleController : public rt::Component {
  RT_COMPONENT(TitleController)
 public:
  enum class TitlePanelMode { TitleMode = 0, RoomMode = 1, DressMode = 2 };

  TitlePanelMode titlePanelMode = TitlePanelMode::TitleMode;
  float moveTime = 0.2f;  // fixed
  rt::Event<> titleUiClickEvent;
  bool isBackButtonOn = false;  // run time
  // The title's music (a clip name); none keeps the title silent.
  std::string titleBgmClip;
  rt::Ref<rt::GameObject> backButtonObj;
  rt::Ref<rt::RectTransform> backButtonTrf;
  rt::Ref<rt::GameObject> settingButtonObj;
  rt::Ref<rt::RectTransform> settingButtonTrf;
  rt::Ref<rt::RectTransform> titlePanelTrf;
  rt::Ref<TapToStart> tapToStart;
  rt::Ref<rt::GameObject> roomPanelObj;
  rt::Ref<rt::RectTransform> myRoomUiPanelTrf;
  rt::Ref<rt::GameObject> dressPanelObj;
  rt::Ref<rt::RectTransform> dressUiPanelTrf;
  rt::Ref<rt::Canvas> roomUiCanvas;   // the room UI layer
  rt::Ref<rt::Canvas> dressUiCanvas;  // the dress UI layer
  rt::Ref<MyRoomController> myRoomController;
  rt::Ref<MyRoomUi> myRoomUi;
  rt::Ref<MyRoomTileDrawer> myRoomTileDrawer;
  rt::Ref<DressRoomUI> dressRoomUI;
  rt::Ref<RandomBoxButton> randomBoxButton;
  rt::Ref<GotchaPanel> gotchaPanel;
  rt::Ref<StageListPanel> stageListPanel;
  rt::Ref<SettingPanel> settingPanel;
  rt::Ref<CustomVisualButtonIconSetter> customVisualButtonIconSetter;
  rt::Ref<rt::GameObject> myRoomNewIcon;
  rt::Ref<rt::GameObject> myDressNewIcon;
  rt::Ref<rt::GameObject> myRoomButton;
  rt::Ref<rt::Image> myRoomBtnIcon;
  rt::Ref<rt::GameObject> dressButton;
  rt::Ref<rt::Image> dressBtnIcon;
  std::vector<rt::Ref<rt::GameObject>> coolDownObjs;
  rt::LocalizedString locale_AppQuitAsk{LocaleUtils::DefaultTableStr, "locale_AppQuitAsk"};
  rt::LocalizedString locale_lackCoinText{LocaleUtils::DefaultTableStr, "locale_lackCoinText"};
  rt::Ref<PoolingManagerBase> lackTextPoolManager;

  void Init();
  void SetRoomMode();
  void SetDressMode();
  void RoomModeOff();
  void DressModeOff();
  void TitleModeOff();
  rt::CanvasGroup* TitlePanelGroup() const;
  void OffNowMode();
  void SetTitleMode(float delay);
  void BackButtonOn(float moveTime, float delayTime, rt::EaseSpec ease);
  void BackButtonOff(float moveTime, float delayTime, rt::EaseSpec ease);
  void SettingButtonOn(float delay);
  void SettingButtonOff();
  void ClickBackButton();
  void ClickSettingButton();
  void ClickRankingButton();
  void InvokeTitleUiClickEvent();
  void SetDressNewIcon(bool b);
  void SetMyRoomNewIcon(bool b);
  rt::Vec3 GetDressModeCamPosition();
  rt::Vec3 GetDressColorModeCamPosition();
  void CoolDownObjsOn();
  void CoolDownObjsOff();
  void SetHeroTeleport();

  // The device back key, in the title's order (one thing per press).
  void BackKeyCheck();
  // The free-coin marks' rule.
  void CoolDownCheck();
  // Whether the app was asked to quit through the quit question (tests).
  bool quitRequested = false;  // run time

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static TitleController* Find();
  // The camera rig the title's modes move, or null.
  static rt::GameObject* CameraRig();

 private:
  rt::GameObject* CameraObject() const;
};

RT_ENUM_NAMES(TitleController::TitlePanelMode, "TitleMode", "RoomMode", "DressMode")
