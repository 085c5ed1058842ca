/*
 * Opening the recipe panel slides it in, moves the camera aside and holds the hero in place;
 * closing it undoes all three, with the hero released last. isShopUIOn tells the finishing
 * callbacks whether the panel was opened again meanwhile, and cameraAway_ protects the remembered
 * camera position during such overlaps. The bartender opens the panel, directly or after a line
 * about the helmet. Notices and drink explanations run independently of it.
 */
#include "stages/club/StageClubUI.h"

#include "core/CameraController.h"
#include "core/LackText.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/ui/rect_transform.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemManager.h"
#include "stages/club/StageClub.h"
#include "stages/club/StageClubUIDdrPanel.h"

RT_REGISTER(StageClubUI) {
  RT_FIELD(stageClub);
  RT_FIELD(popUpTextPoolManager);
  RT_FIELD(shopUIObj);
  RT_FIELD(shopUITrf);
  RT_FIELD(kiwiskiDialouge);
  RT_FIELD(pineColadaDialouge);
  RT_FIELD(onPosition);
  RT_FIELD(offPosition);
  RT_FIELD(cameraMoveValue);
  RT_FIELD(moveTime);
  RT_FIELD(bartenderUiLockStr);
  RT_FIELD(stageClubUIDdrPanel);
  RT_METHOD(RecipeUIOn);
  RT_METHOD(RecipeUIOff);
  RT_METHOD(ExplainKiwiski);
  RT_METHOD(ExplainPineColada);
}

void StageClubUI::Awake() {
  // Placed off screen at the start so that the first open has a distance to slide.
  if (shopUITrf) shopUITrf->anchoredPosition = offPosition;
}

namespace club_ui {
// Adding and removing must use the same reason text. Without a hero mover there is nothing to hold
// and the call does nothing.
void MoveLock(const std::string& reason, bool on) {
  CharacterMoveController* mc = Hero::GetMover();
  if (!mc) return;
  if (on) mc->moveLockReason.AddLockReason(reason);
  else mc->moveLockReason.RemoveLockReason(reason);
}
}  // namespace club_ui

void StageClubUI::RecipeUIOn() {
  isShopUIOn = true;
  if (shopUIObj) shopUIObj->SetActive(true);
  if (shopUITrf) {
    // A closing slide may still be running and would pull the panel the other way.
    rt::KillTweensOf(shopUITrf.Get());
    rt::DOAnchorPos(shopUITrf.Get(), onPosition, moveTime);
  }
  if (CameraController* cam = CameraController::Current()) {
    rt::GameObject* rig = cam->Rig();
    // While the camera is aside (or on its way back) its resting place is kept,
    // so a second open never moves it further.
    if (!cameraAway_) cameraRestPosition_ = rig->transform.Position();
    cameraAway_ = true;
    rt::KillTweensOf(rig);
    // The target is counted from the remembered position, not the current one. With a rest x of 10
    // and a shift of 90 the camera goes to 100, and reopening while it passes 60 on the way back
    // still aims at 100.
    rt::DOMove(rig, cameraRestPosition_ + rt::Vec3{cameraMoveValue.x, cameraMoveValue.y, 0}, moveTime * 2);
  }
  club_ui::MoveLock(bartenderUiLockStr, true);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void StageClubUI::RecipeUIOff() {
  // Closing without an open would send the camera to a resting position that was never recorded.
  if (!isShopUIOn) return;
  isShopUIOn = false;
  if (shopUITrf) {
    rt::KillTweensOf(shopUITrf.Get());
    rt::Ref<StageClubUI> self(this);
    rt::DOAnchorPos(shopUITrf.Get(), offPosition, moveTime).OnComplete([self] {
      // The object is hidden after the slide, and only if the panel is still closed by then.
      if (self && !self->isShopUIOn && self->shopUIObj) self->shopUIObj->SetActive(false);
    });
  } else if (shopUIObj) {
    shopUIObj->SetActive(false);
  }
  // Back to where it stood, even when the panel is closed before the camera
  // arrived. The hero stays held until it is back: a tap aimed at the bar as
  // it was shown would land on the floor of the view sliding in.
  if (CameraController* cam = CameraController::Current()) {
    rt::GameObject* rig = cam->Rig();
    rt::KillTweensOf(rig);
    rt::Ref<StageClubUI> self(this);
    rt::DOMove(rig, cameraRestPosition_, moveTime * 2).OnComplete([self] {
      if (!self) return;
      // Cleared on arrival and not when the close begins, so an open during the return keeps the
      // old resting position. The lock likewise stays if the panel is open again.
      self->cameraAway_ = false;
      if (!self->isShopUIOn) club_ui::MoveLock(self->bartenderUiLockStr, false);
    });
  } else {
    // With no camera there is no return to wait for, so the hero is released at once.
    club_ui::MoveLock(bartenderUiLockStr, false);
  }
  SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
}

void StageClubUI::MakePopUpText(const std::string& textValue, float fadeTime, float fromY) {
  // The notice is dropped silently when there is no pool or the pool hands out nothing.
  if (!popUpTextPoolManager) return;
  if (LackText* notice = popUpTextPoolManager->PopObject<LackText>()) {
    if (notice->myText) notice->myText->text = textValue;
    notice->DoFadeUp(fadeTime, fromY);
  }
}

void StageClubUI::ExplainKiwiski() {
  DialougeStatic::PlayThis(kiwiskiDialouge, nullptr, true);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void StageClubUI::ExplainPineColada() {
  DialougeStatic::PlayThis(pineColadaDialouge, nullptr, true);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

RT_REGISTER(EventActionBartender) {
  b.Base<EventAction>();
  RT_FIELD(stageClubUI);
  RT_FIELD(helmetHeldDialogue);
  RT_METHOD(StartEventAction);
}

void EventActionBartender::StartEventAction() {
  StageClub* club = StageClub::Current();
  ItemInformation* held = ItemManager::HeldItem();
  // The check on held matters when helmetItem is unset: empty hands would otherwise equal it. With
  // no line authored the panel opens directly; with one, it opens from the dialogue's callback.
  if (club && held && held == club->helmetItem.Get() && !helmetHeldDialogue.dialougePieces.empty()) {
    rt::Ref<StageClubUI> panel = stageClubUI;
    DialougeStatic::PlayThis(helmetHeldDialogue, [panel] {
      if (panel) panel->RecipeUIOn();
    }, true);
    return;
  }
  if (stageClubUI) stageClubUI->RecipeUIOn();
}
