/*
 * Turns taps on the hearth into three saved flags and redraws the fuels, the fire, the covers and
 * the chimney smoke from them. With both fuels laid, a match goes straight to LightBigFire; on a
 * single fuel it starts the FireFade routine. Laying the second fuel while that routine runs goes
 * through TryReviveFire to the same lasting fire. StopFireFade is the shared way to cut the
 * routine short and give back its sound, tweens and close lock.
 */
#include "stages/school/PopEventSchoolFirePlace.h"

#include "stages/school/SchoolLines.h"

#include "stage/items/ItemInformation.h"
#include "core/AudioSourcePool.h"
#include "core/Oddments.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/EventActionSchoolChimney.h"
#include "stage/dialogue/DialougeStatic.h"

RT_REGISTER(PopEventSchoolFirePlace) {
  RT_FIELD(myPopEvent);
  RT_FIELD(isWoodOn);
  RT_FIELD(isPaperOn);
  RT_FIELD(isFireOn);
  RT_FIELD(paperObject);
  RT_FIELD(woodObject);
  RT_FIELD(ledBlackCover1);
  RT_FIELD(ledBlackCover2);
  RT_FIELD(fireBlackCover);
  RT_FIELD(fireLittle);
  RT_FIELD(fireMiddle);
  RT_FIELD(fireBig);
  RT_FIELD(fieldFireObj);
  RT_FIELD(eventActionSchoolChimney);
  RT_FIELD(woodItem);
  RT_FIELD(paperItem);
  RT_FIELD(idleDialogueSet);
  RT_FIELD(matchItem);
  RT_FIELD(fireLockStr);
  RT_FIELD(fireSoundLoopOnOffer);
  RT_METHOD(ClickFirePlace);
}

namespace school_fire {
void SetAlpha(rt::SpriteRenderer* r, float a) {
  if (!r) return;
  rt::Color c = r->color;
  c.a = a;
  r->color = c;
}
void ShowRen(const rt::Ref<rt::SpriteRenderer>& r, bool b) {
  if (r) r->gameObject()->SetActive(b);
}
rt::GameObject* OddObj(Oddments* o) {
  if (!o) return nullptr;
  return o->myObj ? o->myObj.Get() : o->gameObject();
}
rt::GameObject* OddTrf(Oddments* o) {
  if (!o) return nullptr;
  return o->myTrf ? o->myTrf.Get() : OddObj(o);
}
}  // namespace school_fire

void PopEventSchoolFirePlace::DoInit() {
  // DoInit may run again on the same component, and this flag keeps the sound condition from being
  // added twice.
  if (!hooked_) {
    hooked_ = true;
    rt::Ref<PopEventSchoolFirePlace> self(this);
    fireSoundLoopOnOffer.AddStaticAction(myPopEvent.Get(), [self] { return self && self->isFireOn.GetValue(); });
  }
  // Defaults go in before the setters below read the flags, or the old fuels and fire would be
  // drawn once more.
  if (saver_support::IsResetRequested()) {
    isWoodOn.SetDefault();
    isPaperOn.SetDefault();
    isFireOn.SetDefault();
  }
  StopFireFade();
  SetWoodActive(isWoodOn.GetValue());
  SetPaperActive(isPaperOn.GetValue());
  SetFullFireActive(isFireOn.GetValue());
}

void PopEventSchoolFirePlace::SetWoodActive(bool b) {
  woodObject.SetActive(b);
  school_fire::ShowRen(ledBlackCover1, !b);
}

void PopEventSchoolFirePlace::SetPaperActive(bool b) {
  paperObject.SetActive(b);
  school_fire::ShowRen(ledBlackCover2, !b);
}

// Draws the lasting fire without touching isFireOn. A caller that wants the change kept sets the
// flag as well, as LightBigFire does.
void PopEventSchoolFirePlace::SetFullFireActive(bool b) {
  if (rt::GameObject* big = school_fire::OddObj(fireBig.Get())) big->SetActive(b);
  if (fieldFireObj) fieldFireObj->SetActive(b);
  school_fire::ShowRen(fireBlackCover, !b);
  if (EventActionSchoolChimney* chimney = eventActionSchoolChimney.Get()) chimney->SetSmoke(b);
}

void PopEventSchoolFirePlace::LightBigFire() {
  isFireOn.SetValue(true);
  SetFullFireActive(true);
  if (myPopEvent && myPopEvent->isOn) fireSoundLoopOnOffer.LoopSoundOn();
}

void PopEventSchoolFirePlace::ClickFirePlace() {
  if (isFireOn.GetValue()) {
    school_lines::Say("school_fire_burning");
    return;
  }
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  bool isMatch = held && held == matchItem.Get();
  // Both fuels are in but nothing burns yet, so a match is all that counts, and it is used up
  // here. Because this branch returns, the checks below start with at least one fuel missing.
  if (isWoodOn.GetValue() && isPaperOn.GetValue()) {
    if (!isMatch) {
      SayIdle();
      return;
    }
    im->RemoveEquipItem();
    LightBigFire();
    return;
  }
  bool acted = false;
  // A match on one fuel lights a small fire and stays in the inventory. The held item was read
  // once at the top, so paper laid here cannot also pass the wood test further down, even though
  // it has left the hand by then.
  if (isPaperOn.GetValue()) {
    if (isMatch) {
      StartFireFade(fireLittle);
      acted = true;
    }
  } else if (held && held == paperItem.Get()) {
    isPaperOn.SetValue(true);
    SetPaperActive(true);
    im->RemoveEquipItem();
    acted = true;
    // Runs after the paper flag is set. If wood was already burning with the small flame, this
    // turns it into the lasting fire.
    TryReviveFire();
    SayFuelIn("school_fire_paperIn");
  }
  if (isWoodOn.GetValue()) {
    if (isMatch) {
      StartFireFade(fireMiddle);
      acted = true;
    }
  } else if (held && held == woodItem.Get()) {
    isWoodOn.SetValue(true);
    SetWoodActive(true);
    im->RemoveEquipItem();
    acted = true;
    TryReviveFire();
    SayFuelIn("school_fire_woodIn");
  }
  if (!acted) SayIdle();
}

// Each piece of fuel laid in says so, and what is still missing.
void PopEventSchoolFirePlace::SayFuelIn(const char* alone) {
  // Callers set their own flag first, so the first fuel gets the line passed in and the second
  // gets the ready line.
  school_lines::Say(isWoodOn.GetValue() && isPaperOn.GetValue() ? "school_fire_ready" : alone);
}

void PopEventSchoolFirePlace::SayIdle() {
  // An empty dialogue set makes the tap fully silent, without even the tap sound.
  if (idleDialogueSet.dialougePieces.empty()) return;
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  DialougeStatic::PlayThis(idleDialogueSet, nullptr, true);
}

void PopEventSchoolFirePlace::StartFireFade(const rt::Ref<Oddments>& fire) {
  // A second match during a fade restarts it. Two routines at once would share fadeSource,
  // nowfireOdd and lockHeld_, and the first to end would clear them for the other.
  StopFireFade();
  if (!fire) return;
  fireFadeCor = StartRoutine(FireFade(fire.Get()));
}

rt::Routine PopEventSchoolFirePlace::FireFade(Oddments* fire) {
  fadeSource = SoundExtensions::PopLoopPlay(fireSoundLoopOnOffer.loopClip);
  isFireFade = true;
  nowfireOdd = fire;
  // lockHeld_ records that the reason was really added, so whichever comes first, the normal end
  // or StopFireFade, removes it just once.
  if (UIManager* ui = UIManager::Instance()) {
    ui->popEventCloseLockReason.AddLockReason(fireLockStr);
    lockHeld_ = true;
  }
  school_fire::SetAlpha(fireBlackCover.Get(), 0);
  rt::GameObject* trf = school_fire::OddTrf(fire);
  if (trf) trf->transform.SetLocalScale({1, 1, 1});
  if (rt::GameObject* obj = school_fire::OddObj(fire)) obj->SetActive(true);
  school_fire::SetAlpha(fire->myRen.Get(), 1);
  co_await rt::Seconds(0.5f);
  // After half a second at full strength everything ends together 1.5 seconds later: the sound
  // fades for 1.5, the cover waits 0.5 and darkens for 1, the flame waits 1 and fades for 0.5, and
  // the scale shrinks for 1.5. The scale tween is the one awaited, so a change to one timing needs
  // the others matched.
  if (AudioSourcePool* src = fadeSource.Get()) src->FadeOutDisable(1.5f);
  if (fireBlackCover) rt::DOFade(fireBlackCover.Get(), 0.4f, 1).SetDelay(0.5f).SetEase(rt::Ease::Linear);
  if (fire->myRen) rt::DOFade(fire->myRen.Get(), 0, 0.5f).SetDelay(1).SetEase(rt::Ease::Linear);
  if (trf) co_await rt::DOScale(trf, 0.5f, 1.5f).SetEase(rt::Ease::Linear);
  else co_await rt::Seconds(1.5f);
  fadeSource = rt::Ref<AudioSourcePool>();
  if (rt::GameObject* obj = school_fire::OddObj(fire)) obj->SetActive(false);
  if (lockHeld_) {
    lockHeld_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->popEventCloseLockReason.RemoveLockReason(fireLockStr);
  }
  isFireFade = false;
  nowfireOdd = rt::Ref<Oddments>();
}

void PopEventSchoolFirePlace::StopFireFade() {
  // DoInit and OnDisable call this whether or not a fade runs. Without the guard they would clear
  // the cover's alpha over a cold hearth.
  if (!isFireFade) return;
  StopRoutine(fireFadeCor);
  isFireFade = false;
  Oddments* fire = nowfireOdd.Get();
  if (fireBlackCover) rt::KillTweensOf(fireBlackCover.Get());
  school_fire::SetAlpha(fireBlackCover.Get(), 0);
  if (fire) {
    // The fade tweens are not awaited by the routine, so they are killed here by hand, and before
    // the alpha is written, because a live tween would write over it.
    if (fire->myRen) rt::KillTweensOf(fire->myRen.Get());
    school_fire::SetAlpha(fire->myRen.Get(), 1);
    if (rt::GameObject* trf = school_fire::OddTrf(fire)) {
      rt::KillTweensOf(trf);
      trf->transform.SetLocalScale({1, 1, 1});
    }
    if (rt::GameObject* obj = school_fire::OddObj(fire)) obj->SetActive(false);
  }
  if (SoundManager* sm = SoundManager::Instance()) sm->TryDisableObject(fadeSource);
  else if (AudioSourcePool* src = fadeSource.Get()) src->DisableObject();
  fadeSource = rt::Ref<AudioSourcePool>();
  nowfireOdd = rt::Ref<Oddments>();
  if (lockHeld_) {
    lockHeld_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->popEventCloseLockReason.RemoveLockReason(fireLockStr);
  }
}

void PopEventSchoolFirePlace::TryReviveFire() {
  // A running fade means a match is already burning under the other fuel, so no further match tap
  // is needed. The item in hand on this tap was the fuel, which is why the match is taken with
  // RemoveItem and not RemoveEquipItem.
  if (!isFireFade) return;
  StopFireFade();
  if (ItemManager* im = ItemManager::Instance()) im->RemoveItem(matchItem.Get());
  LightBigFire();
}

void PopEventSchoolFirePlace::OnDisable() { StopFireFade(); }
