/*
 * Changes the equipped cloud into a dark one above the chimney while the fireplace is lit.
 * StartEventAction asks IsFireOn first: a cold chimney only speaks, and a lit one either starts
 * DarkCloudRoutine or speaks its smoke line. madeDarkCloudSaver allows the change once and lets
 * DoInit restore the result through SetMakeCloud. The routine holds the UI lock while the cloud
 * drifts from the hero to restPosition_, and OnDisable releases it if the routine has not.
 */
#include "stages/school/EventActionSchoolChimney.h"

#include "stage/items/ItemInformation.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"
#include "stages/school/PopEventSchoolFirePlace.h"

RT_REGISTER(EventActionSchoolChimney) {
  b.Base<EventAction>();
  RT_FIELD(cloudObj);
  RT_FIELD(cloudTrf);
  RT_FIELD(darkCloudRen);
  RT_FIELD(madeDarkCloudSaver);
  RT_FIELD(darkParticleObj);
  RT_FIELD(cloudItemInfo);
  RT_FIELD(PopEventSchoolFirePlace);
  RT_FIELD(smokeDialogueSet);
  RT_FIELD(dialogueSet);
  RT_FIELD(coldCloudDialogueSet);
  RT_FIELD(lockStr);
  RT_FIELD(darkCloudGetItem);
  RT_METHOD(StartEventAction);
}

void EventActionSchoolChimney::DoInit() {
  if (saver_support::IsResetRequested()) madeDarkCloudSaver.SetDefault();
  rt::GameObject* t = cloudTrf ? cloudTrf.Get() : cloudObj.Get();
  // Recorded once, because DarkCloudRoutine moves this object to the hero; reading it again on a
  // later DoInit could store a place along the way.
  if (t && !placed_) {
    placed_ = true;
    restPosition_ = t->transform.Position();
  }
  SetMakeCloud(madeDarkCloudSaver.GetValue());
}

bool EventActionSchoolChimney::IsFireOn() {
  ::PopEventSchoolFirePlace* fire = PopEventSchoolFirePlace.Get();
  return fire && fire->isFireOn.GetValue();
}

void EventActionSchoolChimney::SetMakeCloud(bool b) {
  EventActionGetItem* get = darkCloudGetItem.Get();
  // The made flag stays set after the pickup, so the pickup's own state decides whether the cloud
  // is still there.
  bool shown = b && !(get && get->CheckIsGet());
  if (cloudObj) cloudObj->SetActive(shown);
  if (shown && darkCloudRen) {
    // The routine sets alpha to 0 before its fade, so a restored cloud needs it back at 1.
    rt::Color c = darkCloudRen->color;
    c.a = 1;
    darkCloudRen->color = c;
  }
}

void EventActionSchoolChimney::SetSmoke(bool b) {
  if (darkParticleObj) darkParticleObj->SetActive(b);
}

void EventActionSchoolChimney::StartEventAction() {
  ItemManager* im = ItemManager::Instance();
  if (!IsFireOn()) {
    bool cloudHeld = im && cloudItemInfo && im->GetEquipItemInformation() == cloudItemInfo.Get();
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    // Without a line for the held cloud, the ordinary cold chimney line is used.
    DialougeStatic::PlayThis(cloudHeld && coldCloudDialogueSet.Count() > 0 ? coldCloudDialogueSet : dialogueSet, nullptr,
                             true);
    return;
  }
  if (im && cloudItemInfo && im->GetEquipItemInformation() == cloudItemInfo.Get() && !madeDarkCloudSaver.GetValue()) {
    // Saved before the item is removed and the drift begins, so an interrupted animation does not
    // lose the cloud.
    madeDarkCloudSaver.SetValue(true);
    im->RemoveEquipItem();
    MakeDarkCloudAnimation();
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    return;
  }
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  DialougeStatic::PlayThis(smokeDialogueSet, nullptr, true);
}

void EventActionSchoolChimney::MakeDarkCloudAnimation() { StartRoutine(DarkCloudRoutine()); }

rt::Routine EventActionSchoolChimney::DarkCloudRoutine() {
  if (UIManager* ui = UIManager::Instance()) {
    ui->AddAllLockReason(lockStr);
    lockHeld_ = true;
  }
  // The dark picture starts transparent and fades in only after the drift.
  if (darkCloudRen) {
    rt::Color c = darkCloudRen->color;
    c.a = 0;
    darkCloudRen->color = c;
  }
  rt::GameObject* t = cloudTrf ? cloudTrf.Get() : cloudObj.Get();
  if (Hero* hero = Hero::Get(); hero && t) t->transform.SetPosition(hero->BodyPosition());
  if (cloudObj) cloudObj->SetActive(true);
  // It drifts to its place above the chimney (where the scene puts it).
  if (t) co_await rt::DOMove(t, restPosition_, 1);
  if (darkCloudRen) rt::DOFade(darkCloudRen.Get(), 1, 1).SetEase(rt::Ease::Linear);
  // The fade is not awaited: the lock goes one frame after it starts, while the cloud is still
  // darkening.
  co_await rt::Frames(1);
  if (lockHeld_) {
    lockHeld_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
  }
}

void EventActionSchoolChimney::OnDisable() {
  // The routine clears the flag when it finishes, so this acts only on a lock still held.
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
}
