/*
 * Runs the school's ending as one timed coroutine and also serves the reward check and the petals.
 * PlayClearAnimtion starts ClearRoutine, which locks the UI, hides the parts of the end panel and
 * then brings them back in turn while the hero's animation plays and the door grows. The panel's
 * fade drives two other effects: its start plays the music, and its updates pass the alpha on to
 * the particle copier. The lock is lifted just before the exit button appears, and that button
 * opens the stage clear panel.
 */
#include "stages/school/StageSchool.h"

#include <vector>

#include "core/GameManager.h"
#include "core/GoodsInformation.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/particles.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemUI.h"
#include "stage/layout/StageInformation.h"
#include "stages/school/EventActionSchoolHeroine.h"
#include "stages/school/ParticleCopier.h"
#include "stages/school/SchoolHeroinePassword.h"
#include "ui/InStageSpeedRunUI.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(StageSchool) {
  RT_FIELD(stageInformation);
  RT_FIELD(schoolHeroinePassword);
  RT_FIELD(schoolCanvas);
  RT_FIELD(particleCopier);
  RT_FIELD(theEndPanel);
  RT_FIELD(theEndPanelImg);
  RT_FIELD(theEndText);
  RT_FIELD(theEndTextShade);
  RT_FIELD(exitButtonImg);
  RT_FIELD(exitButtonTrf);
  RT_FIELD(lastDoorVisualTrf);
  RT_FIELD(endingBgmClip);
  RT_METHOD(PlayClearAnimtion);
  RT_METHOD(ClickExitButton);
  RT_METHOD(PlayEndingBgm);
  RT_METHOD(PlayEndingBgmFade);
  RT_METHOD(UpdateParticleAlpha);
  b.Method("CheckCanGetGoods", &StageSchool::CheckCanGetGoodsBound);
}

// A path that finds nothing, or an object without GoodsInformation, becomes null, which
// CheckCanGetGoods ignores.
void StageSchool::CheckCanGetGoodsBound(std::string goodsPath) {
  rt::GameObject* go = rt::World::Get().FindByPath(goodsPath);
  CheckCanGetGoods(go ? go->GetComponent<GoodsInformation>() : nullptr);
}

// Looks up the heroine's answer for the item's own goods type and raises requireFilter if it is
// this very object. A mismatch leaves the flag as it was, so it does not clear one raised earlier.
void StageSchool::CheckCanGetGoods(GoodsInformation* targetGoods) {
  SchoolHeroinePassword* pw = schoolHeroinePassword.Get();
  StageInformation* stage = stageInformation.Get();
  if (!pw || !stage || !targetGoods) return;
  if (pw->GetAnswerGoodsByPart(targetGoods->myGoodsType) == targetGoods) stage->requireFilter = true;
}

// The gate is tapped again while the ending runs (or after it): one ending only.
void StageSchool::PlayClearAnimtion() {
  if (endingStarted_) return;
  endingStarted_ = true;
  StartRoutine(ClearRoutine());
}

void StageSchool::PlayEndingBgm() {
  SoundManager* sm = SoundManager::Instance();
  if (!sm) return;
  sm->bgmChangeLock = true;
  sm->BgmPlay(endingBgmClip, 1, true);
}

// Touches no music itself: it starts the petals, after a one second wait.
void StageSchool::PlayEndingBgmFade() { StartRoutine(PetalRoutine()); }

rt::Routine StageSchool::PetalRoutine() {
  co_await rt::Seconds(1);
  SchoolHeroinePassword* pw = schoolHeroinePassword.Get();
  EventActionSchoolHeroine* heroine = pw ? pw->eventActionSchoolHeroine.Get() : nullptr;
  if (rt::ParticleEmitter* petals = heroine ? heroine->sakuraParticle.Get() : nullptr) petals->Play();
}

// Keeps the particles as opaque as the panel, so both fade in together. With no panel image they
// get an alpha of 0.
void StageSchool::UpdateParticleAlpha() {
  if (ParticleCopier* pc = particleCopier.Get())
    pc->SetTargetColorAlpha(theEndPanelImg ? theEndPanelImg->GetAlpha() : 0.0f);
}

// The flag is not cleared here, so a second tap neither repeats the sound nor opens the panel
// again.
void StageSchool::ClickExitButton() {
  if (isExitBtnClicked) return;
  isExitBtnClicked = true;
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  if (StageClearPanel* panel = StageClearPanel::Find()) panel->PanelOn({0, 0});
}

// The waits add up to 6 seconds before the button: 0.5 delay + 2 panel fade, 1.5 for the shade, 2
// for the text. If the panel image or the text is not set, plain waits of the same length take its
// place, so the later steps keep their times.
rt::Routine StageSchool::ClearRoutine() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->playMode == GameManager::PlayMode::SpeedRun)
    if (InStageSpeedRunUI* clock = InStageSpeedRunUI::Find()) {
      clock->StopSpeedRunCor();
      clock->PlayBlankRoutine();
    }
  // Paired with RemoveAllLockReason under the same key near the end. An early exit added between
  // the two would leave the reason in place.
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(kClearLockStr);
  if (theEndPanel) theEndPanel->SetActive(true);
  if (theEndPanelImg) theEndPanelImg->SetAlpha(0);
  if (theEndText) theEndText->SetAlpha(0);
  if (theEndTextShade) theEndTextShade->SetAlpha(0);
  if (exitButtonImg) {
    exitButtonImg->SetAlpha(0);
    exitButtonImg->SetEnabled(false);
  }
  // The button's label comes with the button, not before it.
  std::vector<rt::Text*> exitLabels;
  if (rt::RectTransform* btn = exitButtonTrf.Get()) exitLabels = btn->gameObject()->GetComponentsInChildren<rt::Text>(true);
  for (rt::Text* label : exitLabels) label->SetAlpha(0);
  // Passes on the alpha of 0 just set, so the particles are hidden through the half second before
  // the fade starts.
  UpdateParticleAlpha();
  StageClearPanel* panel = StageClearPanel::Find();
  if (Hero* hero = Hero::Get())
    if (CharacterAnimationController* looks = hero->characterAnimationController.Get()) looks->SetDir(Dir4::Right);
  if (panel) panel->PlayHeroAnimation({18, 0}, 2.5f, 0.5f);
  if (rt::GameObject* door = lastDoorVisualTrf.Get())
    rt::DOScale(door, rt::Vec3{1.5f, 1.5f, 1}, 2.5f).SetEase(rt::Ease::Linear);

  // The tween's callbacks may run after this component is gone, so they hold a Ref and test it
  // instead of capturing a bare this.
  rt::Ref<StageSchool> self(this);
  rt::TweenHandle fade;
  if (rt::Image* img = theEndPanelImg.Get()) {
    fade = rt::DOFade(img, 1, 2)
               .SetEase(rt::Ease::Linear)
               .SetDelay(0.5f)
               .OnStart([self] {
                 if (self) self->PlayEndingBgm();
               })
               .OnUpdate([self] {
                 if (self) self->UpdateParticleAlpha();
               })
               .OnComplete([self] {
                 if (self) self->UpdateParticleAlpha();
               });
  } else {
    co_await rt::Seconds(0.5f);
    PlayEndingBgm();
    co_await rt::Seconds(2);
  }
  co_await fade;

  // t = 2.5
  if (schoolCanvas) schoolCanvas->SetSortingOrder(-1);
  if (UIManager* ui = UIManager::Instance())
    if (ItemUI* bar = ui->itemUI.Get()) {
      bar->gameObject()->SetActive(false);
      if (bar->itemActPanel && bar->itemActPanel->myObj) bar->itemActPanel->myObj->SetActive(false);
    }
  // Looked up again, because the pointer found before the waits may be stale by now.
  if ((panel = StageClearPanel::Find())) panel->FadeOutHeroAnimation(4);
  // The band is dark before the first letter shows: text fading in over the
  // bright yard on a band fading with it read as a ghost.
  if (rt::Image* shade = theEndTextShade.Get())
    rt::DOFade(shade, kEndTextShadeAlpha, kEndTextShadeSeconds).SetEase(rt::Ease::Linear);
  co_await rt::Seconds(1.5f);

  // t = 4
  if (rt::Text* text = theEndText.Get()) {
    rt::TweenHandle textFade = rt::DOFade(text, 1, 2).SetEase(rt::Ease::Linear);
    co_await textFade;
  } else {
    co_await rt::Seconds(2);
  }

  // t = 6
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(kClearLockStr);
  if (rt::RectTransform* btn = exitButtonTrf.Get()) {
    // The button is put 18 below its laid-out place and then raised by a relative 18, so a y of 40
    // goes to 22 and back to 40. The label and image fade in over the same half second.
    rt::Vec2 p = btn->anchoredPosition;
    btn->SetAnchoredPosition({p.x, p.y - 18});
    if (rt::Image* img = exitButtonImg.Get()) {
      img->SetEnabled(true);
      rt::DOFade(img, 1, 0.5f).SetEase(rt::Ease::Linear);
    }
    for (rt::Text* label : btn->gameObject()->GetComponentsInChildren<rt::Text>(true))
      rt::DOFade(label, 1, 0.5f).SetEase(rt::Ease::Linear);
    rt::TweenHandle rise = rt::DOAnchorPos(btn, {0, 18}, 0.5f).SetRelative();
    co_await rise;
  }
}
