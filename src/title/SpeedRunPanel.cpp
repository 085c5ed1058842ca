/*
 * Switches the stage list between its normal and speed-run looks. Both play methods set isOn and
 * the game's play mode, update the list's buttons, replace the two running tweens and pass the
 * same fadeTime to the doors. The dark area's colour goes through one value, which each tween step
 * writes and then copies to the tiles and the image. targetFade is a plain number that the
 * drifting labels read each frame as their alpha.
 */
#include "title/SpeedRunPanel.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GoodsInformation.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tilemap.h"
#include "engine/ui/image.h"
#include "title/StageListButton.h"
#include "title/StageListPanel.h"
#include "title/TitleController.h"

RT_REGISTER(SpeedRunPanel) {
  RT_FIELD(myObj);
  RT_FIELD(speedRunModeColor);
  RT_FIELD(blackUpTile);
  RT_FIELD(blackUpImg);
  RT_FIELD(nothingRen);
  RT_FIELD(fadeTime);
}

namespace {
// Tries the title controller's list, then the panel's parents, then the whole world. The result
// can still be null, so callers check it.
StageListPanel* ListPanel(SpeedRunPanel* self) {
  if (GameManager* gm = GameManager::Instance())
    if (TitleController* tc = gm->titleController.Get())
      if (StageListPanel* p = tc->stageListPanel.Get()) return p;
  if (StageListPanel* p = self->gameObject()->GetComponentInParent<StageListPanel>()) return p;
  return rt::World::Get().FindFirstOfType<StageListPanel>(true);
}
}  // namespace

rt::Color SpeedRunPanel::EquippedBlackUpColor() const {
  if (DataManager* dm = DataManager::Instance())
    if (GoodsInformation* wall = dm->wallEquipInformation.GetGoodsInformation()) return wall->blackUpColor;
  // With no data manager or no equipped wall, a default-constructed GoodsInformation supplies the
  // colour.
  return GoodsInformation().blackUpColor;
}

rt::Color SpeedRunPanel::GetNothingColor() const { return nothingRen ? nothingRen->color : nothingColor_; }

void SpeedRunPanel::SetNothingColor(rt::Color c) {
  // Written even when a renderer is set, so the getter still has the last colour if nothingRen is
  // empty later.
  nothingColor_ = c;
  if (nothingRen) nothingRen->color = c;
}

void SpeedRunPanel::SetNothingRen() {
  rt::Color c = GetNothingColor();
  if (rt::Tilemap* tiles = blackUpTile.Get()) tiles->color = c;
  if (blackUpImg) blackUpImg->color = c;
}

void SpeedRunPanel::Init() {
  SetNothingColor(EquippedBlackUpColor());
  SetNothingRen();
  targetFade = 0;
}

namespace {
rt::TweenHandle ColorTween(SpeedRunPanel* p, rt::Color to, float time) {
  // The callbacks hold a Ref, not the raw pointer, and check it on each call because the panel may
  // be gone by then.
  rt::Ref<SpeedRunPanel> self(p);
  return rt::DoColor([self] { return self ? self->GetNothingColor() : rt::Color::Black(); },
                     [self](rt::Color c) {
                       if (!self) return;
                       self->SetNothingColor(c);
                       self->SetNothingRen();
                     },
                     to, time)
      .SetEase(rt::Ease::Linear)
      .SetTarget(&p->nothingRen)
      .SetLink(rt::AliveLink(p));
}
rt::TweenHandle FadeTween(SpeedRunPanel* p, float to, float time) {
  rt::Ref<SpeedRunPanel> self(p);
  return rt::DoFloat([self] { return self ? self->targetFade : 0.0f; },
                     [self](float v) {
                       if (self) self->targetFade = v;
                     },
                     to, time)
      .SetTarget(&p->targetFade)
      .SetLink(rt::AliveLink(p));
}
}  // namespace

void SpeedRunPanel::PlayOnAnimation() {
  isOn = true;
  if (GameManager* gm = GameManager::Instance()) gm->playMode = GameManager::PlayMode::SpeedRun;
  if (myObj) myObj->SetActive(true);
  StageListPanel* list = ListPanel(this);
  if (list) {
    list->SetSpeedRunButtonClose();
    list->ResetButtonOff();
    list->LeaderBoardButtonOn();
  }
  // The address is the key given to SetTarget. Without the kill, a fade still running the other
  // way would write targetFade too.
  rt::KillTweens(&targetFade);
  FadeTween(this, 0.8f, fadeTime);
  rt::KillTweens(&nothingRen);
  ColorTween(this, speedRunModeColor, fadeTime);
  if (list)
    for (auto& door : list->stageListButtons)
      if (door) door->SpeedRunFadeIn(fadeTime);
}

void SpeedRunPanel::PlayOffAnimation() {
  isOn = false;
  if (GameManager* gm = GameManager::Instance()) gm->playMode = GameManager::PlayMode::Normal;
  StageListPanel* list = ListPanel(this);
  if (list) {
    list->SetSpeedRunButtonDefault();
    list->ResetButtonOn();
    list->LeaderBoardButtonOff();
  }
  rt::KillTweens(&targetFade);
  // The getter supplies the present value, so switching off halfway, say at 0.4, fades from 0.4 to
  // 0 without a jump.
  FadeTween(this, 0, fadeTime);
  rt::KillTweens(&nothingRen);
  // The equipped wall is looked up again here, so the fade ends on the wall worn now, not the one
  // Init saw.
  ColorTween(this, EquippedBlackUpColor(), fadeTime);
  if (list)
    for (auto& door : list->stageListButtons)
      if (door) door->SpeedRunFadeOut(fadeTime);
}
