/*
 * Takes a ball and a racket net from the equipped item, saves each, and once both are in runs the
 * serve that opens the wall. StartEventAction saves and shows the part, then ClearCheck starts
 * TennisGirlShootAnimation if GetClear holds, else SayHalfLine speaks. The two saved flags are the
 * whole state of progress: DoInit rebuilds the look from them, so a stage loaded after the serve
 * goes straight to its end through SetClear. During the serve the UI is locked under lockStr, and
 * lockHeld_ records that the lock must be given back.
 */
#include "stages/school/EventActionTennisGirl.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hints/HintInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(EventActionTennisGirl) {
  b.Base<EventAction>();
  RT_FIELD(isTennisBallOn);
  RT_FIELD(isTennisRacketNetOn);
  RT_FIELD(tennisGirlDialogueSet);
  RT_FIELD(tennisGirlClearDialogueSet);
  RT_FIELD(bodyBallObj);
  RT_FIELD(racketRen);
  RT_FIELD(racketNetOnSprite);
  RT_FIELD(racketNetOffSprite);
  RT_FIELD(fieldBallObj);
  RT_FIELD(fieldBall2dTrf);
  RT_FIELD(fieldBallYTrf);
  RT_FIELD(fieldBallRen);
  RT_FIELD(tennisBallItem);
  RT_FIELD(racketNetItem);
  RT_FIELD(visualTrf);
  RT_FIELD(tennisGirlAnim);
  RT_FIELD(start2D);
  RT_FIELD(startHeight);
  RT_FIELD(jumpValue);
  RT_FIELD(end2D);
  RT_FIELD(endHeight);
  RT_FIELD(wallObj);
  RT_FIELD(breakParticleSystem);
  RT_FIELD(subBreakParticleSystem);
  RT_FIELD(dustParticle);
  RT_FIELD(racketHitClip);
  RT_FIELD(wallBreakClip);
  RT_FIELD(fieldSpBubbleJump);
  RT_FIELD(hasBallDialogueSet);
  RT_FIELD(hasNetDialogueSet);
  RT_FIELD(wallBrokenDialogueSet);
  RT_METHOD(StartEventAction);
  RT_METHOD(HintTriggerPassCheckTennisClear);
}

namespace school_tennis {
void SetLocal2(rt::GameObject* go, rt::Vec2 v) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({v.x, v.y, p.z});
}
void SetLocalY(rt::GameObject* go, float y) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({p.x, y, p.z});
}
}  // namespace school_tennis

bool EventActionTennisGirl::GetClear() { return isTennisBallOn.GetValue() && isTennisRacketNetOn.GetValue(); }

void EventActionTennisGirl::DoInit() {
  if (saver_support::IsResetRequested()) {
    isTennisBallOn.SetDefault();
    isTennisRacketNetOn.SetDefault();
  }
  SetTennisBallOn(isTennisBallOn.GetValue());
  SetTennisRacketNetOn(isTennisRacketNetOn.GetValue());
  if (fieldBallObj) fieldBallObj->SetActive(false);
  // SetClear comes last: when both flags are set it hides the body ball that SetTennisBallOn has
  // just shown.
  SetClear(GetClear());
}

void EventActionTennisGirl::SetTennisBallOn(bool b) {
  if (bodyBallObj) bodyBallObj->SetActive(b);
}

void EventActionTennisGirl::SetTennisRacketNetOn(bool b) {
  if (racketRen) racketRen->sprite = b ? racketNetOnSprite : racketNetOffSprite;
}

void EventActionTennisGirl::ParticleComplete(rt::ParticleEmitter* p) {
  if (!p) return;
  // Runs the effect ahead by 10 before playing, so a loaded stage does not show the burst from its
  // start.
  p->Simulate(10);
  p->Play();
}

void EventActionTennisGirl::SetClear(bool b) {
  if (wallObj) wallObj->SetActive(b);
  if (!b) return;
  if (tennisGirlAnim) tennisGirlAnim->Play("IdleUpNoBall");
  if (bodyBallObj) bodyBallObj->SetActive(false);
  if (racketRen) racketRen->gameObject()->SetActive(false);
  ParticleComplete(breakParticleSystem.Get());
  ParticleComplete(subBreakParticleSystem.Get());
}

void EventActionTennisGirl::StartEventAction() {
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  // Both flags are saved before the serve starts, so a tap during or after it gets the clear line
  // and takes no item.
  if (GetClear()) {
    DialougeStatic::PlayThis(tennisGirlClearDialogueSet, nullptr, true);
    SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
    return;
  }
  // held is non-null only when im is, so im needs no check of its own here.
  if (held && held == tennisBallItem.Get() && !isTennisBallOn.GetValue()) {
    im->RemoveEquipItem();
    isTennisBallOn.SetValue(true);
    SetTennisBallOn(true);
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    ClearCheck();
    if (!GetClear()) SayHalfLine();
    return;
  }
  if (held && held == racketNetItem.Get() && !isTennisRacketNetOn.GetValue()) {
    im->RemoveEquipItem();
    isTennisRacketNetOn.SetValue(true);
    SetTennisRacketNetOn(true);
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    ClearCheck();
    if (!GetClear()) SayHalfLine();
    return;
  }
  if (!SayHalfLine()) DialougeStatic::PlayThis(tennisGirlDialogueSet, nullptr, true);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

bool EventActionTennisGirl::SayHalfLine() {
  const bool ball = isTennisBallOn.GetValue(), net = isTennisRacketNetOn.GetValue();
  // Equal flags mean neither or both; false lets StartEventAction fall back to the general line,
  // as does an empty set.
  if (ball == net) return false;
  const DialogueSet2& line = ball ? hasBallDialogueSet : hasNetDialogueSet;
  if (line.Count() == 0) return false;
  DialougeStatic::PlayThis(line, nullptr, true);
  return true;
}

void EventActionTennisGirl::ClearCheck() {
  if (GetClear()) StartRoutine(TennisGirlShootAnimation());
}

void EventActionTennisGirl::Trigger(const char* name) {
  // A controller without this parameter just skips the step, and the timed sequence goes on.
  if (tennisGirlAnim && tennisGirlAnim->HasParameter(name)) tennisGirlAnim->SetTrigger(name);
}

// Plays the serve as timed steps; after the bubble the lock lasts 0.6 + 0.3 + 0.3 + 0.3 + 0.25 +
// 0.05 = 1.8 s. Where the node of an awaited move is missing, a wait of equal length stands in, so
// the rest keeps its timing.
rt::Routine EventActionTennisGirl::TennisGirlShootAnimation() {
  if (UIManager* ui = UIManager::Instance()) {
    ui->AddAllLockReason(lockStr);
    lockHeld_ = true;
  }
  if (FieldSpBubbleJump* bubble = fieldSpBubbleJump.Get()) {
    rt::RoutineHandle h = bubble->PlayOnAnimation(bubble->gameObject()->transform.Position());
    co_await h;
  }
  co_await rt::Seconds(0.6f);
  if (fieldSpBubbleJump) fieldSpBubbleJump->gameObject()->SetActive(false);
  if (tennisGirlAnim) tennisGirlAnim->Play("IdleUp");
  if (bodyBallObj) bodyBallObj->SetActive(false);
  if (racketRen) racketRen->gameObject()->SetActive(false);
  co_await rt::Seconds(0.3f);
  Trigger("PlayShootProvide");
  co_await rt::Seconds(0.3f);
  Trigger("PlayBallUp");
  if (fieldBallObj) fieldBallObj->SetActive(true);
  school_tennis::SetLocal2(fieldBall2dTrf.Get(), start2D);
  school_tennis::SetLocalY(fieldBallYTrf.Get(), startHeight);
  // Relative move: from the default startHeight 12 the ball rises by 55 to 67.
  if (fieldBallYTrf) co_await rt::DOLocalMoveY(fieldBallYTrf.Get(), jumpValue, 0.3f).SetRelative();
  else co_await rt::Seconds(0.3f);
  Trigger("PlayJumping");
  // Not awaited: the ball sinks 15 during the same 0.25 s in which she jumps.
  if (fieldBallObj) rt::DOLocalMoveY(fieldBallObj.Get(), -15, 0.25f).SetRelative().SetEase(rt::Ease::InQuad);
  // She jumps from where she stands and lands there again: her tap area stays under her.
  float restY = visualTrf ? visualTrf->transform.LocalPosition().y : 0;
  // With the default jumpValue she rises 55 - 40 = 15 above restY.
  if (visualTrf) co_await rt::DOLocalMoveY(visualTrf.Get(), restY + jumpValue - 40, 0.25f);
  else co_await rt::Seconds(0.25f);
  Trigger("PlayHit");
  SoundExtensions::FilterPlay(racketHitClip);
  // Her fall runs on while the ball flies to the wall in 0.05 s. The ball's plane position and its
  // height sit on separate nodes, so both tweens need the same length to arrive together.
  if (visualTrf) rt::DOLocalMoveY(visualTrf.Get(), restY, 0.25f).SetEase(rt::Ease::InQuad);
  if (fieldBall2dTrf) {
    rt::Vec3 p = fieldBall2dTrf->transform.LocalPosition();
    rt::DOLocalMove(fieldBall2dTrf.Get(), {end2D.x, end2D.y, p.z}, 0.05f).SetEase(rt::Ease::Linear);
  }
  if (fieldBallYTrf) co_await rt::DOLocalMoveY(fieldBallYTrf.Get(), endHeight, 0.05f).SetEase(rt::Ease::Linear);
  else co_await rt::Seconds(0.05f);
  if (fieldBallObj) fieldBallObj->SetActive(false);
  if (wallObj) wallObj->SetActive(true);
  if (breakParticleSystem) breakParticleSystem->Play();
  if (dustParticle) dustParticle->Play();
  // The lock ends as the wall breaks; clearing the flag first keeps OnDisable from removing it
  // again.
  if (lockHeld_) {
    lockHeld_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
  }
  SoundExtensions::FilterPlay(wallBreakClip);
  co_await rt::Seconds(0.55f);
  if (rt::GameObject* v = visualTrf.Get()) {
    // Her 0.25 s fall should be over by now, but a tween still running would overwrite the exact
    // rest height set next.
    rt::KillTweensOf(v);
    school_tennis::SetLocalY(v, restY);
  }
  Trigger("PlayRestore");
  if (wallBrokenDialogueSet.Count() > 0) DialougeStatic::PlayThis(wallBrokenDialogueSet, nullptr, true);
}

void EventActionTennisGirl::HintTriggerPassCheckTennisClear() { HintInformation::HintTriggerInformation::Answer(GetClear()); }

// Gives the lock back if she is disabled in mid-serve; otherwise the UI would stay locked.
void EventActionTennisGirl::OnDisable() {
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
}
