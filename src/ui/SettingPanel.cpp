/*
 * Runs the settings window and slides its pages. SetPanelState records the target page, then each
 * page record places itself by its distance from that target, and pages that are not the target
 * are hidden once they have arrived. The coin counter's order follows the page: raised for the
 * store, default otherwise, and reset after the window closes. The sound icons are redrawn from
 * the saved switches.
 */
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
  RT_FIELD(settingPanel);
  RT_FIELD(myPanelState);
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
}

RT_REGISTER(SettingPanel) {
  RT_FIELD(myObj);
  RT_FIELD(windowTrf);
  RT_FIELD(windowCg);
  RT_FIELD(backGroundImg);
  RT_FIELD(storePanel);
  RT_FIELD(collectionPanel);
  RT_FIELD(localePanel);
  RT_FIELD(creditPanel);
  RT_FIELD(settingPanelCg);
  RT_FIELD(settingPanelContents);
  RT_FIELD(bgmXIcon);
  RT_FIELD(effectXIcon);
  RT_FIELD(privacyPolicyUrl);
  RT_FIELD(moveTime);
  RT_METHOD(OnThis);
  RT_METHOD(OffThis);
  RT_METHOD(ClickBgmIcon);
  RT_METHOD(ClickEffectIcon);
  RT_METHOD(ClickCreditButton);
  RT_METHOD(ClickPrivacyPolicyButton);
  RT_METHOD(ClickLocalButton);
  RT_METHOD(ClickStatButton);
  RT_METHOD(ClickStoreButton);
  RT_METHOD(ClickBackButton);
  RT_METHOD(ClickReviewButton);
}

namespace {
}  // namespace

void SettingPanel::Init() {
  if (isOn) OffThis(true);
  if (LocalePanel* lp = localePanel.Get()) lp->Init();
  LoadSettingInformation();
  // Without animation, so the settings page is in place and the others are hidden straight away.
  SetPanelState(SettingPanelState::SettingMode, false);
}

void SettingPanel::OnThis(bool ins) {
  // A second call while open would restart the animation and the sound.
  if (isOn) return;
  isOn = true;
  if (myObj) myObj->SetActive(true);
  if (CreditPanel* credits = creditPanel.Get()) credits->CreditPanelOff(false);
  UiTween::WindowOn(windowTrf ? windowTrf->gameObject() : nullptr, windowCg.Get(), backGroundImg.Get(), moveTime,
                    ins);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void SettingPanel::OffThis(bool ins) {
  if (!isOn) return;
  isOn = false;
  if (ins) {
    // An instant close hides the object right away; an animated one leaves that to the callback.
    if (myObj) myObj->SetActive(false);
  } else {
    SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
  }
  rt::Ref<SettingPanel> self(this);
  UiTween::WindowOff(windowTrf ? windowTrf->gameObject() : nullptr, windowCg.Get(), backGroundImg.Get(), moveTime,
                     ins, [self] {
                       SettingPanel* p = self.Get();
                       // The panel may be gone, or open again since the close began; then nothing
                       // may be hidden.
                       if (!p || p->isOn) return;
                       if (p->myObj) p->myObj->SetActive(false);
                       // The window can be closed from the store page, which raised the counter.
                       if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetSortDefault();
                     });
  GotchaPanel::BackButtonOpaque();
}

rt::Vec2 SettingPanel::PagePosition(SettingPanelState page, SettingPanelState target) const {
  // The target itself gets k = 0 and sits at panelOnPosition; a page numbered one higher gets k =
  // 1 and lies one panelGap further on, one numbered lower gets k = -1.
  float k = static_cast<float>(static_cast<int>(page) - static_cast<int>(target));
  return {panelOnPosition.x + panelGap.x * k, panelOnPosition.y + panelGap.y * k};
}

void SettingPanel::SetPanelState(SettingPanelState state, bool withAnimation) {
  // Set before the loop, because each page reads the target from its owner.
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
    // Activated before the slide, so the page is seen coming in.
    if (myObj) myObj->SetActive(true);
    CoinTextPanel* coins = CoinTextPanel::Find();
    if (target == SettingPanelState::StoreMode) {
      if (coins) coins->SetSortOnSettingPanel();
      // Init runs each time the page becomes the target, not just on the first visit.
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
    // Compares with the target at the time of arrival, not at the start: a page chosen again in
    // mid-slide stays active.
    if (obj && ownerRef && ownerRef->targetState != mine) obj->SetActive(false);
  };
  if (withAnimation && trf) {
    // Stops an older slide, which would otherwise keep pulling the page to its former place.
    UiTween::Kill(trf);
    UiTween::AnchorX(trf, p.x, owner.panelMoveTime).OnComplete(hideUnlessTarget);
  } else {
    if (trf) {
      UiTween::Kill(trf);
      // Only x is set, as in the animated branch, so the pages keep their own y.
      trf->anchoredPosition.x = p.x;
    }
    hideUnlessTarget();
  }
}

void SettingPanel::LoadSettingInformation() {
  SoundManager* sm = SoundManager::Instance();
  // A missing sound manager counts as switched on, which leaves the X icon hidden.
  bool bgm = sm ? sm->bgmOnOffSaver.GetValue() : true;
  bool effect = sm ? sm->effectOnOffSaver.GetValue() : true;
  if (bgmXIcon) bgmXIcon->SetActive(!bgm);
  if (effectXIcon) effectXIcon->SetActive(!effect);
}

void SettingPanel::ClickBgmIcon() {
  if (SoundManager* sm = SoundManager::Instance()) sm->BgmOnSet(!sm->bgmOnOffSaver.GetValue());
  // Reads the saved switch again rather than flipping the icon, so icon and setting cannot drift
  // apart.
  LoadSettingInformation();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void SettingPanel::ClickEffectIcon() {
  // The switch changes before the tap sound is asked for, so that request is made under the new
  // setting.
  if (SoundManager* sm = SoundManager::Instance()) sm->EffectOnSet(!sm->effectOnOffSaver.GetValue());
  LoadSettingInformation();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void SettingPanel::ClickCreditButton() {
  if (CreditPanel* credits = creditPanel.Get()) credits->CreditPanelOn(true);
}

void SettingPanel::ClickPrivacyPolicyButton() {
  if (GameManager* gm = GameManager::Instance()) gm->OpenUrl(privacyPolicyUrl);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void SettingPanel::ClickLocalButton() {
  // No sound is played here because the locale panel's OnThis plays the push clip itself.
  if (LocalePanel* lp = localePanel.Get()) lp->OnThis(false);
}

void SettingPanel::ClickStatButton() {
  SetPanelState(SettingPanelState::CollectionPanel, true);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void SettingPanel::ClickStoreButton() {
  SetPanelState(SettingPanelState::StoreMode, true);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void SettingPanel::ClickBackButton() {
  // Going back is a move to the settings page; the window itself stays open.
  SetPanelState(SettingPanelState::SettingMode, true);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void SettingPanel::ClickReviewButton() {
  if (GameManager* gm = GameManager::Instance()) gm->OpenThisGamePlayStore();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}
