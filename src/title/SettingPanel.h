#pragma once
// The title's settings window (collection, settings and store pages). Only
// what the title calls is here so far: open, close, page choice, and closing
// itself on the back key.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace rt

class StorePanel;
class CollectionPanel;

class SettingPanel : public rt::Component {
  RT_COMPONENT(SettingPanel)
 public:
  enum class SettingPanelState { CollectionPanel = 0, SettingMode = 1, StoreMode = 2 };

  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::RectTransform> windowTrf;
  rt::Ref<rt::CanvasGroup> windowCg;
  rt::Ref<rt::Image> backGroundImg;
  rt::Ref<StorePanel> storePanel;
  rt::Ref<CollectionPanel> collectionPanel;
  bool isOn = false;  // run time
  float moveTime = 0.3f;
  SettingPanelState targetState = SettingPanelState::SettingMode;
  SettingPanelState lastTargetState = SettingPanelState::SettingMode;
  // Frame in which the back key closed the window (-1: never), so the title
  // does not treat the same press as a second command.
  int64_t closedByBackKeyFrame = -1;  // run time

  void Init();
  void OnThis(bool ins);
  void OffThis(bool ins);
  void SetPanelState(SettingPanelState state, bool withAnimation);
  // Open, or closed by the back key in this very frame.
  bool IsOpenForBackKey() const;

  void Update() override;
};

RT_ENUM_NAMES(SettingPanel::SettingPanelState, "CollectionPanel", "SettingMode", "StoreMode")
