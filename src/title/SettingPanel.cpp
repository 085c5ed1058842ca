/*
 * Opens and closes the settings window with tweens or at once, and readies the store or collection
 * page when its state is chosen. The isOn flag guards both directions and is set before any tween
 * starts, so the closing callback can tell whether the window was opened again. The back key is
 * handled here only when no title controller exists.
 */
#include "title/SettingPanel.h"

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
#include "title/CoinTextPanel.h"
#include "title/TitleController.h"
#include "title/UiTween.h"

RT_REGISTER(SettingPanel) {
  b.Field("myObj", &SettingPanel::myObj)
      .Field("windowTrf", &SettingPanel::windowTrf)
      .Field("windowCg", &SettingPanel::windowCg)
      .Field("backGroundImg", &SettingPanel::backGroundImg)
      .Field("storePanel", &SettingPanel::storePanel)
      .Field("collectionPanel", &SettingPanel::collectionPanel)
      .Field("moveTime", &SettingPanel::moveTime)
      .Method("OnThis", &SettingPanel::OnThis)
      .Method("OffThis", &SettingPanel::OffThis);
}

namespace {
// Takes a pointer to a SoundManager member, so the clip is looked up only once an instance is
// known to exist.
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
  // Also returns the coin counter to its default order, which an instant close does not do itself.
  SetPanelState(SettingPanelState::SettingMode, false);
}

void SettingPanel::OnThis(bool ins) {
  if (isOn) return;
  isOn = true;
  if (myObj) myObj->SetActive(true);
  if (windowCg) {
    // A closing fade may still be running and would pull the alpha back down, so it is stopped
    // first. Alpha must then be restored because an animated close leaves it at 0.
    UiTween::Kill(windowCg.Get());
    windowCg->alpha = 1;
  }
  rt::GameObject* window = windowTrf ? windowTrf->gameObject() : nullptr;
  if (window) UiTween::Kill(window);
  if (ins) {
    if (window) window->transform.SetLocalScale({1, 1, 1});
    UiTween::SetAlpha(backGroundImg.Get(), 0.6f);
  } else {
    if (window) {
      // Starts at half size, so the OutBack ease can grow the window a little past full size
      // before it settles.
      window->transform.SetLocalScale({0.5f, 0.5f, 1});
      UiTween::Scale(window, 1, moveTime).SetEase(rt::Ease::OutBack);
    }
    UiTween::Alpha(backGroundImg.Get(), 0.6f, moveTime).SetEase(rt::Ease::Linear);
  }
  PlayClip(&SoundManager::pushButtonClip);
}

void SettingPanel::OffThis(bool ins) {
  if (!isOn) return;
  isOn = false;
  rt::GameObject* window = windowTrf ? windowTrf->gameObject() : nullptr;
  // Stops an unfinished opening tween, which would otherwise fight the closing scale.
  if (window) UiTween::Kill(window);
  if (ins) {
    if (window) window->transform.SetLocalScale({0.5f, 0.5f, 1});
    if (myObj) myObj->SetActive(false);
    UiTween::SetAlpha(backGroundImg.Get(), 0);
  } else {
    // Closing takes half the opening time: a moveTime of 0.4 gives 0.2 seconds.
    float half = moveTime * 0.5f;
    UiTween::Alpha(windowCg.Get(), 0, half);
    UiTween::Alpha(backGroundImg.Get(), 0, half).SetEase(rt::Ease::Linear);
    PlayClip(&SoundManager::closeBackButtonClip);
    rt::Ref<SettingPanel> self(this);
    auto done = [self] {
      SettingPanel* p = self.Get();
      // The window may have been destroyed or opened again while the tween ran, and hiding it then
      // would blank an open panel.
      if (!p || p->isOn) return;
      if (p->myObj) p->myObj->SetActive(false);
      if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetSortDefault();
    };
    if (window)
      UiTween::Scale(window, 0.8f, half).SetEase(rt::Ease::InQuad).OnComplete(done);
    else
      done();
  }
  // Runs for instant and animated closes alike, without waiting for the tween.
  GotchaBackOpaque();
}

void SettingPanel::SetPanelState(SettingPanelState state, bool withAnimation) {
  (void)withAnimation;
  targetState = state;
  // The pages themselves come with the settings window; the store page's coin
  // counter order is kept as it will be.
  if (CoinTextPanel* coins = CoinTextPanel::Find()) {
    if (state == SettingPanelState::StoreMode) {
      coins->SetSortOnSettingPanel();
      if (storePanel) storePanel->Init();
    } else {
      coins->SetSortDefault();
    }
  }
  if (state == SettingPanelState::CollectionPanel && collectionPanel) collectionPanel->Init();
  // Written last, so during the page's Init lastTargetState still holds the previous state while
  // targetState holds the new one.
  lastTargetState = state;
}

bool SettingPanel::IsOpenForBackKey() const {
  // The window still counts as open for the rest of the frame in which the back key closed it, so
  // other code asking in that frame does not take the same press as its own.
  return isOn || closedByBackKeyFrame == rt::Time::frameCount();
}

// Without a title controller (a bare settings scene) the window answers the
// back key itself; on the title the controller routes the key, so one press
// is only ever one command.
void SettingPanel::Update() {
  if (!isOn) return;
  if (TitleController::Find()) return;
  GameManager* gm = GameManager::Instance();
  if (gm && gm->CheckBackButtonCliked()) {
    // Recorded before OffThis clears isOn, so IsOpenForBackKey stays true without a gap.
    closedByBackKeyFrame = rt::Time::frameCount();
    OffThis(false);
  }
}
