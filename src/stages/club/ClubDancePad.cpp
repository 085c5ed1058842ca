#include "stages/club/ClubDancePad.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/render/lighting.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/items/FieldItemIcon.h"
#include "stage/items/ItemManager.h"
#include "stages/club/ClubGuestBoard.h"

// ---------- the pad ----------

RT_REGISTER(EventActionDdr) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(visualTrf);
  RT_FIELD(onPosition);
  RT_FIELD(offPosition);
  RT_FIELD(onOnOffer);
  RT_FIELD(mySg);
  RT_FIELD(apearClip);
}

void EventActionDdr::SetOn(bool isOn) {
  if (visualTrf) visualTrf->transform.SetLocalPosition(isOn ? onPosition : offPosition);
  onOnOffer.SetActive(isOn);
  if (mySg) mySg->SetActive(isOn);
}

rt::RoutineHandle EventActionDdr::PlayOnAnimation() { return StartRoutine(OnRoutine()); }

rt::Routine EventActionDdr::OnRoutine() {
  if (CameraController* cam = CameraController::Current())
    rt::DOShakePosition(cam->Rig(), 2.5f, 2, 60, 90, false, true);
  if (visualTrf) visualTrf->transform.SetLocalPosition(offPosition);
  if (apearClip) ClubPlayFadeLoop(apearClip, 2, 0.2f);
  if (visualTrf) co_await rt::DOLocalMove(visualTrf.Get(), onPosition, 2).SetEase(rt::Ease::Linear);
}

void EventActionDdr::StartEventAction() {
  // Stands in for the dance until the on-screen pad is in: the pad says it is up.
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

// ---------- an arrow button ----------

RT_REGISTER(EventActionDirButton) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(buttonName);
  RT_FIELD(locale_ButtonName);
  RT_FIELD(myDirRen);
  RT_FIELD(myShadow);
  RT_FIELD(centerDirRen);
  RT_FIELD(lightSprite2D);
  RT_FIELD(isGot);
  RT_FIELD(objectsOnOffer);
}

void EventActionDirButton::DoInit() {
  isGot.CheckResetDefault();
  bool got = isGot.GetValue();
  SetActive(!got);
  SetCenterButtonOn(got);
}

void EventActionDirButton::SetCenterButtonOn(bool b) {
  if (centerDirRen) {
    centerDirRen->gameObject()->SetActive(b);
    centerDirRen->color.a = 1;
  }
  if (lightSprite2D) {
    lightSprite2D->gameObject()->SetActive(b);
    lightSprite2D->color.a = 1;
  }
}

void EventActionDirButton::StartEventAction() {
  if (isGot.GetValue()) return;
  isGot.SetValue(true);
  SetActive(false);
  StartRoutine(PickupRoutine());
}

rt::Routine EventActionDirButton::PickupRoutine() {
  static const std::string kLock = "GetDir";
  SoundExtensions::PlayCommon(&SoundManager::getItemClip);
  ItemManager* items = ItemManager::Instance();
  targetFieldItemIcon = items ? items->PopFieldItemIcon() : nullptr;
  if (targetFieldItemIcon) targetFieldItemIcon->HandsUpInitOnlyImage(myDirRen ? myDirRen->sprite : nullptr, {0, 8, 0});
  LockReason* lock = UIManager::HeroMoveLock();
  if (lock) lock->AddLockReason(kLock);
  Hero* hero = Hero::Get();
  if (hero && hero->characterAnimationController) hero->characterAnimationController->PlayGetItemAnimation();
  if (LocalizationManager* lm = LocalizationManager::Instance()) {
    lm->SetGlobalArticle(LocalizationManager::EnglishArticle::the);
    lm->SetGlobalVariable("itemName", locale_ButtonName.GetLocalizedString());
  }
  bool talking = items != nullptr;
  if (items) DialougeStatic::PlayThis(items->itemGetDialogueSet, [&talking] { talking = false; }, true);
  co_await rt::Until([&talking] { return !talking; });
  CameraController* cam = CameraController::Current();
  if (cam) {
    cam->DoSetZoom(1.5f, 1.5f, rt::Ease::OutQuad);
    co_await rt::DOMove(cam->Rig(), {9, -36, cam->Rig()->transform.Position().z}, 1.5f);
  }
  if (centerDirRen) centerDirRen->gameObject()->SetActive(true);
  if (hero && hero->characterAnimationController) hero->characterAnimationController->PlayIdle();
  if (targetFieldItemIcon) {
    targetFieldItemIcon->DisableObject();
    targetFieldItemIcon = nullptr;
  }
  if (StageClub* club = stageClub.Get()) SoundExtensions::FilterPlay(club->ddrButtonOnClip);
  if (lightSprite2D) {
    rt::Light2D* l = lightSprite2D.Get();
    l->gameObject()->SetActive(true);
    l->color.a = 0;
    rt::Ref<rt::Light2D> lr(l);
    rt::DOValue(
        l, [l] { return l->color.a; }, [l](float a) { l->color.a = a; }, 0.25f, 1)
        .SetEase(rt::Ease::Linear)
        .OnComplete([lr] {
          if (lr) lr->color.a = 1;
        });
  }
  if (rt::SpriteRenderer* r = centerDirRen.Get()) {
    r->color.a = 0;
    co_await rt::DOValue(
        r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 1, 1)
        .SetEase(rt::Ease::Linear);
  }
  StageClub* club = stageClub.Get();
  EventActionDdr* pad = club ? club->eventActionDdr.Get() : nullptr;
  if (club && pad && club->IsDdrButtonsAllOn()) {
    pad->SetOn(true);
    co_await pad->PlayOnAnimation();
    co_await rt::Seconds(0.5f);
  } else {
    co_await rt::Seconds(0.3f);
  }
  if (cam) {
    cam->DoSetZoom(1, 1, rt::Ease::OutQuad);
    rt::Vec2 back = GameManager::Instance() ? GameManager::Instance()->GetTargetSectionCamPosition() : rt::Vec2{0, 0};
    rt::DOMove(cam->Rig(), {back.x, back.y, cam->Rig()->transform.Position().z}, 1);
  }
  co_await rt::Seconds(0.8f);
  if (lock) lock->RemoveLockReason(kLock);
}
