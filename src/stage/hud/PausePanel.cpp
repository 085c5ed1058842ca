/*
 * Asks before leaving or restarting a stage. Each button hands the question box a callback; on yes
 * it passes TakeSceneChange, which admits one scene change per opening, then has GameManager load,
 * with AfterFadeOut passed along for the moment the screen is dark. OnEnable clears that guard.
 */
#include "stage/hud/PausePanel.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/ui/text.h"
#include "stage/hud/UIManager.h"
#include "ui/SelectPanel.h"

RT_REGISTER(PausePanel) {
  RT_FIELD(myObj);
  RT_FIELD(locale_AskGoToTitle);
  RT_FIELD(stageText);
  RT_METHOD(ClickBackButton);
  RT_METHOD(ClickRefreshButton);
}

namespace {
// Once the screen has faded out: music off, question box gone at once.
void AfterFadeOut() {
  if (SoundManager* sm = SoundManager::Instance()) sm->BgmStop();
  if (SelectPanel* sp = UIManager::Question()) sp->OffPanel2();
}
}  // namespace

void PausePanel::OnEnable() {
  sceneChangeStarted = false;
  Refresh();
}

namespace {
// True once: the first yes of an open panel, while no scene change runs.
bool TakeSceneChange(const rt::Ref<PausePanel>& panel) {
  GameManager* gm = GameManager::Instance();
  // Refusing while a load runs also covers loads begun elsewhere; the flag covers a second yes
  // from this panel, even before isLoading is set.
  if (!panel || panel->sceneChangeStarted || (gm && gm->isLoading)) return false;
  panel->sceneChangeStarted = true;
  return true;
}
}  // namespace

void PausePanel::Refresh() {
  GameManager* gm = GameManager::Instance();
  // Looked up at each opening, so the label follows nowStageId; without a manager or text the old
  // label stays.
  if (stageText && gm) stageText->SetText(gm->GetStageNameById(gm->nowStageId));
}

void PausePanel::ClickBackButton() {
  if (SelectPanel* sp = UIManager::Question()) {
    sp->OnPanel(
        locale_AskGoToTitle.GetLocalizedString(),
        [self = rt::Ref<PausePanel>(this)] {
          // The captured Ref tests false once the panel is destroyed, so a late yes does nothing.
          if (!TakeSceneChange(self)) return;
          if (GameManager* gm = GameManager::Instance()) gm->BackToTitle(AfterFadeOut);
          UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
        },
        nullptr, false, true);
  }
  UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
}

void PausePanel::ClickRefreshButton() {
  GameManager* gm = GameManager::Instance();
  if (SelectPanel* sp = UIManager::Question(); sp && gm) {
    sp->OnPanel(
        gm->AskStageResetStr(gm->nowStageId),
        [self = rt::Ref<PausePanel>(this)] {
          if (!TakeSceneChange(self)) return;
          // The stage id is read when yes is pressed, not when the question was asked.
          if (GameManager* g = GameManager::Instance()) g->LoadStage(g->nowStageId, true, AfterFadeOut);
          UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
        },
        nullptr, false, true);
  }
  UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
}
