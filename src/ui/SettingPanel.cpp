#include "ui/SettingPanel.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/CollectionPanel.h"
#include "custom/GotchaPanel.h"
#include "custom/StorePanel.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/CoinTextPanel.h"
#include "ui/CreditPanel.h"
#include "ui/LocalePanel.h"
#include "title/TitleController.h"
#include "ui/UiTween.h"

void SettingPanel::SettingPanelContent::RtReflect(rt::TypeBuilder<SettingPanelContent>& b) {
  b.Field("settingPanel", &SettingPanelContent::settingPanel)
      .Field("myPanelState", &SettingPanelContent::myPanelState)
      .Field("myObj", &SettingPanelContent::myObj)
      .Field("myTrf", &SettingPanelContent::myTrf);
}

RT_REGISTER(SettingPanel) {
  b.Field("myObj", &SettingPanel::myObj)
      .Field("windowTrf", &SettingPanel::windowTrf)
      .Field("windowCg", &SettingPanel::windowCg)
      .Field("backGroundImg", &SettingPanel::backGroundImg)
      .Field("storePanel", &SettingPanel::storePanel)
      .Field("collectionPanel", &SettingPanel::collectionPanel)
      .Field("localePanel", &SettingPanel::localePanel)
      .Field("creditPanel", &SettingPanel::creditPanel)
      .Field("settingPanelCg", &SettingPanel::settingPanelCg)
      .Field("settingPanelContents", &SettingPanel::settingPanelContents)
      .Field("bgmXIcon", &SettingPanel::bgmXIcon)
      .Field("effectXIcon", &SettingPanel::effectXIcon)
      .Field("privacyPolicyUrl", &SettingPanel::privacyPolicyUrl)
      .Field("moveTime", &SettingPanel::moveTime)
      .Method("OnThis", &SettingPanel::OnThis)
      .Method("OffThis", &SettingPanel::OffThis)
      .Method("ClickBgmIcon", &SettingPanel::ClickBgmIcon)
      .Method("ClickEffectIcon", &SettingPanel::ClickEffectIcon)
      .Method("ClickCreditButton", &SettingPanel::ClickCreditButton)
      .Method("ClickPrivacyPolicyButton", &SettingPanel::ClickPrivacyPolicyButton)
      .Method("ClickLocalButton", &SettingPanel::ClickLocalButton)
      .Method("ClickStatButton", &SettingPanel::ClickStatButton)
      .Method("ClickStoreButton", &SettingPanel::ClickStoreButton)
      .Method("ClickBackButton", &SettingPanel::ClickBackButton)
      .Method("ClickReviewButton", &SettingPanel::ClickReviewButton);
}

namespace {
void PlayClip(rt::AudioClipRef SoundManager::*clip) {
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->*clip);
}
void GotchaBackOpaque() {
  GameManager* gm = GameManager::Instance();
  TitleController* tc = gm ? gm->titleController.Get() : nullptr;
  GotchaPanel* g = tc ? tc->gotchaPanel.Get() : nullptr;
  if (g && g->backButtonImg) g->backButtonImg->color.a = 1;
}
}  // namespace

void SettingPanel::Init() {
  if (isOn) OffThis(true);
  if (LocalePanel* lp = localePanel.Get()) lp->Init();
  LoadSettingInformation();
  SetPanelState(SettingPanelState::SettingMode, false);
}

void SettingPanel::OnThis(bool ins) {
  if (isOn) return;
  isOn = true;
  if (myObj) myObj->SetActive(true);
  if (CreditPanel* credits = creditPanel.Get()) credits->CreditPanelOff(false);
  UiTween::WindowOn(windowTrf ? windowTrf->gameObject() : nullptr, windowCg.Get(), backGroundImg.Get(), moveTime,
                    ins);
  PlayClip(&SoundManager::pushButtonClip);
}

void SettingPanel::OffThis(bool ins) {
  if (!isOn) return;
  isOn = false;
  if (ins) {
    if (myObj) myObj->SetActive(false);
  } else {
    PlayClip(&SoundManager::closeBackButtonClip);
  }
  rt::Ref<SettingPanel> self(this);
  UiTween::WindowOff(windowTrf ? windowTrf->gameObject() : nullptr, windowCg.Get(), backGroundImg.Get(), moveTime,
                     ins, [self] {
                       SettingPanel* p = self.Get();
                       if (!p || p->isOn) return;
                       if (p->myObj) p->myObj->SetActive(false);
                       if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetSortDefault();
                     });
  GotchaBackOpaque();
}

rt::Vec2 SettingPanel::PagePosition(SettingPanelState page, SettingPanelState target) const {
  float k = static_cast<float>(static_cast<int>(page) - static_cast<int>(target));
  return {panelOnPosition.x + panelGap.x * k, panelOnPosition.y + panelGap.y * k};
}

void SettingPanel::SetPanelState(SettingPanelState state, bool withAnimation) {
  targetState = state;
  for (SettingPanelContent& page : settingPanelContents) page.SetPosition(*this, withAnimation);
  // A window without page records still keeps the coin counter's order right.
  if (settingPanelContents.empty())
    if (CoinTextPanel* coins = CoinTextPanel::Find()) {
      if (state == SettingPanelState::StoreMode) coins->SetSortOnSettingPanel();
      else coins->SetSortDefault();
    }
  lastTargetState = state;
}

void SettingPanel::SettingPanelContent::SetPosition(SettingPanel& owner, bool withAnimation) {
  const SettingPanelState target = owner.targetState;
  const bool isTarget = myPanelState == target;
  if (isTarget) {
    if (myObj) myObj->SetActive(true);
    CoinTextPanel* coins = CoinTextPanel::Find();
    if (target == SettingPanelState::StoreMode) {
      if (coins) coins->SetSortOnSettingPanel();
      if (owner.storePanel) owner.storePanel->Init();
    } else if (coins) {
      coins->SetSortDefault();
    }
    if (target == SettingPanelState::CollectionPanel && owner.collectionPanel) owner.collectionPanel->Init();
  }
  rt::Vec2 p = owner.PagePosition(myPanelState, target);
  rt::RectTransform* trf = myTrf.Get();
  rt::Ref<rt::GameObject> obj = myObj;
  rt::Ref<SettingPanel> ownerRef(&owner);
  SettingPanelState mine = myPanelState;
  auto hideUnlessTarget = [obj, ownerRef, mine] {
    if (obj && ownerRef && ownerRef->targetState != mine) obj->SetActive(false);
  };
  if (withAnimation && trf) {
    UiTween::Kill(trf);
    UiTween::AnchorX(trf, p.x, owner.panelMoveTime).OnComplete(hideUnlessTarget);
  } else {
    if (trf) {
      UiTween::Kill(trf);
      trf->anchoredPosition.x = p.x;
    }
    hideUnlessTarget();
  }
}

void SettingPanel::LoadSettingInformation() {
  SoundManager* sm = SoundManager::Instance();
  bool bgm = sm ? sm->bgmOnOffSaver.GetValue() : true;
  bool effect = sm ? sm->effectOnOffSaver.GetValue() : true;
  if (bgmXIcon) bgmXIcon->SetActive(!bgm);
  if (effectXIcon) effectXIcon->SetActive(!effect);
}

void SettingPanel::ClickBgmIcon() {
  if (SoundManager* sm = SoundManager::Instance()) sm->BgmOnSet(!sm->bgmOnOffSaver.GetValue());
  LoadSettingInformation();
  PlayClip(&SoundManager::tapClip);
}

void SettingPanel::ClickEffectIcon() {
  if (SoundManager* sm = SoundManager::Instance()) sm->EffectOnSet(!sm->effectOnOffSaver.GetValue());
  LoadSettingInformation();
  PlayClip(&SoundManager::tapClip);
}

void SettingPanel::ClickCreditButton() {
  if (CreditPanel* credits = creditPanel.Get()) credits->CreditPanelOn(true);
}

void SettingPanel::ClickPrivacyPolicyButton() {
  if (GameManager* gm = GameManager::Instance()) gm->OpenUrl(privacyPolicyUrl);
  PlayClip(&SoundManager::pushButtonClip);
}

void SettingPanel::ClickLocalButton() {
  if (LocalePanel* lp = localePanel.Get()) lp->OnThis(false);
}

void SettingPanel::ClickStatButton() {
  SetPanelState(SettingPanelState::CollectionPanel, true);
  PlayClip(&SoundManager::pushButtonClip);
}

void SettingPanel::ClickStoreButton() {
  SetPanelState(SettingPanelState::StoreMode, true);
  PlayClip(&SoundManager::pushButtonClip);
}

void SettingPanel::ClickBackButton() {
  SetPanelState(SettingPanelState::SettingMode, true);
  PlayClip(&SoundManager::pushButtonClip);
}

void SettingPanel::ClickReviewButton() {
  if (GameManager* gm = GameManager::Instance()) gm->OpenThisGamePlayStore();
  PlayClip(&SoundManager::pushButtonClip);
}
