#include "title/SettingPanel.h"

#include "custom/CollectionPanel.h"
#include "custom/StorePanel.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

RT_REGISTER(SettingPanel) {
  b.Field("myObj", &SettingPanel::myObj)
      .Field("windowTrf", &SettingPanel::windowTrf)
      .Field("windowCg", &SettingPanel::windowCg)
      .Field("backGroundImg", &SettingPanel::backGroundImg)
      .Field("storePanel", &SettingPanel::storePanel)
      .Field("collectionPanel", &SettingPanel::collectionPanel)
      .Method("OnThis", &SettingPanel::OnThis)
      .Method("OffThis", &SettingPanel::OffThis);
}

void SettingPanel::Init() {}
void SettingPanel::OnThis(bool) {}
void SettingPanel::OffThis(bool) {}
void SettingPanel::SetPanelState(SettingPanelState, bool) {}
bool SettingPanel::IsOpenForBackKey() const { return isOn; }
void SettingPanel::Update() {}
