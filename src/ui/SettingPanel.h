#pragma once
// The title's settings window: three pages side by side (collection,
// settings, store) that slide into view, the sound switches with their cross
// marks, and the buttons to the language window, the credits, the privacy
// policy and the store page of the game.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace rt

class StorePanel;
class CollectionPanel;
class LocalePanel;
class CreditPanel;

class SettingPanel : public rt::Component {
  RT_COMPONENT(SettingPanel)
 public:
  enum class SettingPanelState { CollectionPanel = 0, SettingMode = 1, StoreMode = 2 };

  // One page of the window.
  struct SettingPanelContent {
    rt::Ref<SettingPanel> settingPanel;  // none: the window that lists it
    SettingPanelState myPanelState = SettingPanelState::SettingMode;
    rt::Ref<rt::GameObject> myObj;
    rt::Ref<rt::RectTransform> myTrf;

    void SetPosition(SettingPanel& owner, bool withAnimation);
    static void RtReflect(rt::TypeBuilder<SettingPanelContent>& b);
  };

  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::RectTransform> windowTrf;
  rt::Ref<rt::CanvasGroup> windowCg;
  rt::Ref<rt::Image> backGroundImg;
  rt::Ref<StorePanel> storePanel;
  rt::Ref<CollectionPanel> collectionPanel;
  rt::Ref<LocalePanel> localePanel;
  rt::Ref<CreditPanel> creditPanel;
  rt::Ref<rt::CanvasGroup> settingPanelCg;
  std::vector<SettingPanelContent> settingPanelContents;
  rt::Ref<rt::GameObject> bgmXIcon;
  rt::Ref<rt::GameObject> effectXIcon;
  std::string privacyPolicyUrl = "https://tilescape.example/privacy";  // a setting

  bool isOn = false;  // run time
  float moveTime = 0.3f;
  rt::Vec2 panelOnPosition{0, 0};
  rt::Vec2 panelGap{150, 0};
  float panelMoveTime = 0.3f;
  SettingPanelState targetState = SettingPanelState::SettingMode;
  SettingPanelState lastTargetState = SettingPanelState::SettingMode;

  void Init();
  void OnThis(bool ins);
  void OffThis(bool ins);
  void SetPanelState(SettingPanelState state, bool withAnimation);
  void LoadSettingInformation();

  void ClickBgmIcon();
  void ClickEffectIcon();
  void ClickCreditButton();
  void ClickPrivacyPolicyButton();
  void ClickLocalButton();
  void ClickStatButton();
  void ClickStoreButton();
  void ClickBackButton();
  void ClickReviewButton();

  // Where page `page` lies when `target` is shown.
  rt::Vec2 PagePosition(SettingPanelState page, SettingPanelState target) const;
};

RT_ENUM_NAMES(SettingPanel::SettingPanelState, "CollectionPanel", "SettingMode", "StoreMode")
