#pragma once
// The credits over the settings page: cross-fades with it, and links to the
// licence pages of the sound effects, the music and the font.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class CanvasGroup;
}

class SettingPanel;

class CreditPanel : public rt::Component {
  RT_COMPONENT(CreditPanel)
 public:
  bool isOn = false;  // run time
  rt::Ref<SettingPanel> settingPanel;
  rt::Ref<rt::CanvasGroup> myCg;
  float onOffDur = 0.3f;
  // Settings: where each licence is read.
  std::string soundEffectLicenseUrl;
  std::string bgmLicenseUrl;
  std::string fontLicenseUrl;

  void CreditPanelOn(bool withAnimation);
  void CreditPanelOff(bool withAnimation);
  void ClickSettingButton();
  void ClickLicenseLink_SoundEffect();
  void ClickLicenseLink_BGM();
  void ClickLicenseLink_Font();

 private:
  rt::CanvasGroup* SettingPageCg() const;
  void Open(const std::string& url);
};
