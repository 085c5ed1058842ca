/*
 * Swaps the credits with the settings page by fading two canvas groups in opposite directions, or
 * at once when no animation is asked for. isOn is set before any fade starts, so it tells the
 * intended state and not what is visible at that moment. The credits object stays active until its
 * fade-out ends. The licence buttons share one helper that opens an address through GameManager.
 */
#include "ui/CreditPanel.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "ui/SettingPanel.h"
#include "ui/UiTween.h"

RT_REGISTER(CreditPanel) {
  RT_FIELD(settingPanel);
  RT_FIELD(myCg);
  RT_FIELD(onOffDur);
  RT_FIELD(soundEffectLicenseUrl);
  RT_FIELD(bgmLicenseUrl);
  RT_FIELD(fontLicenseUrl);
  RT_METHOD(CreditPanelOn);
  RT_METHOD(CreditPanelOff);
  RT_METHOD(ClickSettingButton);
  RT_METHOD(ClickLicenseLink_SoundEffect);
  RT_METHOD(ClickLicenseLink_BGM);
  RT_METHOD(ClickLicenseLink_Font);
}

// Null when the settings panel or its group is not set, so callers test the result before writing
// its input flags.
rt::CanvasGroup* CreditPanel::SettingPageCg() const {
  SettingPanel* s = settingPanel.Get();
  return s ? s->settingPanelCg.Get() : nullptr;
}

void CreditPanel::CreditPanelOn(bool withAnimation) {
  isOn = true;
  gameObject()->SetActive(true);
  rt::CanvasGroup* page = SettingPageCg();
  rt::CanvasGroup* mine = myCg.Get();
  // Drops fades still running from the opposite call, so a quick open and close does not leave two
  // tweens pulling one alpha both ways.
  UiTween::Kill(page);
  UiTween::Kill(mine);
  if (withAnimation) {
    UiTween::Alpha(page, 0, onOffDur).SetEase(rt::Ease::Linear);
    UiTween::Alpha(mine, 1, onOffDur).SetEase(rt::Ease::Linear);
    SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  } else {
    UiTween::SetAlpha(page, 0);
    UiTween::SetAlpha(mine, 1);
  }
  // Input changes hands at once, not when the fade ends, so the page that is fading out cannot
  // take a click meant for the other.
  if (mine) mine->interactable = mine->blocksRaycasts = true;
  if (page) page->interactable = page->blocksRaycasts = false;
}

void CreditPanel::CreditPanelOff(bool withAnimation) {
  isOn = false;
  rt::CanvasGroup* page = SettingPageCg();
  rt::CanvasGroup* mine = myCg.Get();
  UiTween::Kill(page);
  UiTween::Kill(mine);
  if (withAnimation) {
    UiTween::Alpha(page, 1, onOffDur).SetEase(rt::Ease::Linear);
    rt::Ref<CreditPanel> self(this);
    UiTween::Alpha(mine, 0, onOffDur).SetEase(rt::Ease::Linear).OnComplete([self] {
      // The panel may have been opened again before this runs; the isOn test keeps it from being
      // switched off while it is meant to show.
      if (self && !self->isOn) self->gameObject()->SetActive(false);
    });
    // With no group of its own there is no fade to wait for, so the object is hidden right away.
    if (!mine) gameObject()->SetActive(false);
    SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  } else {
    UiTween::SetAlpha(page, 1);
    UiTween::SetAlpha(mine, 0);
    gameObject()->SetActive(false);
  }
  if (mine) mine->interactable = mine->blocksRaycasts = false;
  if (page) page->interactable = page->blocksRaycasts = true;
}

void CreditPanel::ClickSettingButton() { CreditPanelOff(true); }

void CreditPanel::Open(const std::string& url) {
  if (url.empty()) {
    rt::LogWarning("CreditPanel: no licence address set");
    return;
  }
  // Without a GameManager the click does nothing, and no warning is logged.
  if (GameManager* gm = GameManager::Instance()) gm->OpenUrl(url);
}

void CreditPanel::ClickLicenseLink_SoundEffect() { Open(soundEffectLicenseUrl); }
void CreditPanel::ClickLicenseLink_BGM() { Open(bgmLicenseUrl); }
void CreditPanel::ClickLicenseLink_Font() { Open(fontLicenseUrl); }
