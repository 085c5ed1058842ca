/*
 * Opens and closes the language window and keeps its buttons in step with the selected locale. A
 * click saves the button's language first and then has the panel repaint its whole list, so the
 * old choice springs up as the new one goes down. No button stores whether it is selected;
 * CheckTarget works it out from the localization object each time.
 */
#include "ui/LocalePanel.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/GotchaPanel.h"
#include "engine/loc/localization.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "title/TitleController.h"
#include "ui/UiTween.h"

RT_REGISTER(LocalePanel) {
  RT_FIELD(myObj);
  RT_FIELD(windowTrf);
  RT_FIELD(windowCg);
  RT_FIELD(backGroundImg);
  RT_FIELD(targetButtonUp);
  RT_FIELD(targetButtonDown);
  RT_FIELD(noneTargetButtonUp);
  RT_FIELD(noneTargetButtonDown);
  RT_FIELD(localeButtons);
  RT_FIELD(settingPanelLocaleText);
  RT_FIELD(moveTime);
  RT_METHOD(OnThis);
  RT_METHOD(OffThis);
}

RT_REGISTER(LocaleButton) {
  RT_FIELD(localePanel);
  RT_FIELD(myImg);
  RT_FIELD(myText);
  RT_FIELD(myTextTrf);
  RT_FIELD(targetLanguage);
  RT_METHOD(ClickThis);
}

namespace {
}  // namespace

void LocalePanel::Init() {
  // Starts hidden and, because the close is instant, without the close sound.
  OffThis(true);
  RenewalButtons();
}

void LocalePanel::OnThis(bool ins) {
  isOn = true;
  if (myObj) myObj->SetActive(true);
  UiTween::WindowOn(windowTrf ? windowTrf->gameObject() : nullptr, windowCg.Get(), backGroundImg.Get(), moveTime,
                    ins);
  RenewalButtons();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void LocalePanel::OffThis(bool ins) {
  isOn = false;
  // An instant close hides the object here; an animated one leaves it active until the callback
  // below, or the closing motion would not be seen.
  if (ins) {
    if (myObj) myObj->SetActive(false);
  } else {
    SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
  }
  rt::Ref<LocalePanel> self(this);
  UiTween::WindowOff(windowTrf ? windowTrf->gameObject() : nullptr, windowCg.Get(), backGroundImg.Get(), moveTime,
                     ins, [self] {
                       // The window may have been opened again during the closing animation, and
                       // then it must stay active.
                       if (self && !self->isOn && self->myObj) self->myObj->SetActive(false);
                     });
  GotchaPanel::BackButtonOpaque();
}

// Empty references are skipped. The button that matches the selected locale also lends its caption
// to the settings panel, so no separate list of names is needed.
void LocalePanel::RenewalButtons() {
  for (auto& ref : localeButtons) {
    LocaleButton* button = ref.Get();
    if (!button) continue;
    button->ButtonRenewal();
    if (button->CheckTarget() && settingPanelLocaleText && button->myText)
      settingPanelLocaleText->SetText(button->myText->text);
  }
}

// ---------- one language button ----------

bool LocaleButton::CheckTarget() const {
  const rt::Localization& loc = rt::Localization::Current();
  const rt::Locale* mine = loc.GetLocale(static_cast<rt::SystemLanguage>(targetLanguage));
  // A language without a locale gives null and counts as not selected; otherwise the codes are
  // compared, not the objects.
  return mine && mine->code == loc.SelectedLocale().code;
}

rt::SpritePtr LocaleButton::GetMyUpSprite() const {
  LocalePanel* p = localePanel.Get();
  if (!p) return nullptr;
  return CheckTarget() ? p->targetButtonUp : p->noneTargetButtonUp;
}

rt::SpritePtr LocaleButton::GetMyDownSprite() const {
  LocalePanel* p = localePanel.Get();
  if (!p) return nullptr;
  return CheckTarget() ? p->targetButtonDown : p->noneTargetButtonDown;
}

// A missing panel or sprite leaves the current picture in place, but the caption still moves.
void LocaleButton::SetDown() {
  if (myImg)
    if (rt::SpritePtr s = GetMyDownSprite()) myImg->SetSprite(s);
  if (myTextTrf) myTextTrf->anchoredPosition = {0, -2};
}

void LocaleButton::SetUp() {
  if (myImg)
    if (rt::SpritePtr s = GetMyUpSprite()) myImg->SetSprite(s);
  if (myTextTrf) myTextTrf->anchoredPosition = {0, 0};
}

void LocaleButton::ButtonRenewal() {
  bool current = CheckTarget();
  if (current)
    SetDown();
  else
    SetUp();
  if (myText) myText->color = current ? rt::Color::White() : rt::Color::FromRGBA8(0, 0, 0, 255);
}

void LocaleButton::ClickThis() {
  // Must come before the repaint, which reads the selected locale to pick the pressed button.
  if (LocalizationManager* lm = LocalizationManager::Instance()) lm->SaveLocaleChange(targetLanguage);
  if (LocalePanel* p = localePanel.Get()) p->RenewalButtons();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void LocaleButton::OnPointerDown(rt::PointerEventData&) { SetDown(); }
// The current language's button stays pressed; the others spring back.
void LocaleButton::OnPointerUp(rt::PointerEventData&) { ButtonRenewal(); }
void LocaleButton::OnPointerClick(rt::PointerEventData&) { ClickThis(); }
