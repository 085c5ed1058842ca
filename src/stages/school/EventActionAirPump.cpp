/*
 * Turns an equipped flat ball into a full one on the pump and hands it over at a later tap.
 * StartEventAction branches on the saved onSoccerBall flag: when set it calls GiveBall, when unset
 * with the flat ball equipped it starts InflateRoutine, and otherwise a line is spoken. The
 * routine triggers the strokes, AirToBall counts them through pumpStack and ballIndex, and
 * ShowBall draws the picture. While lockHeld_ is set the ball cannot be taken; OnDisable clears it
 * if pumping is cut short.
 */
#include "stages/school/EventActionAirPump.h"

#include "engine/motion/motion.h"

#include <algorithm>

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(EventActionAirPump) {
  b.Base<EventAction>();
  RT_FIELD(onSoccerBall);
  RT_FIELD(madeSoccerBall);
  RT_FIELD(deSoccerBall);
  RT_FIELD(soccerBall);
  RT_FIELD(dialogueSet);
  RT_FIELD(pumpAnim);
  RT_FIELD(pumpTriggerStr);
  RT_FIELD(soccerBallObj);
  RT_FIELD(soccerBallRen);
  RT_FIELD(soccerBalls);
  RT_FIELD(pumpClip);
  RT_FIELD(readyHop);
  RT_METHOD(StartEventAction);
  RT_METHOD(AirToBall);
}

void EventActionAirPump::DoInit() {
  // The reset comes before the flag is read, so a ball from the earlier game is not put back on
  // the pump.
  if (saver_support::IsResetRequested()) {
    onSoccerBall.SetDefault();
    madeSoccerBall.SetDefault();
  }
  if (soccerBallObj) soccerBallObj->SetActive(false);
  if (onSoccerBall.GetValue()) SoccerBallOn();
}

void EventActionAirPump::ShowBall(int index) {
  if (soccerBalls.empty()) return;
  int last = static_cast<int>(soccerBalls.size()) - 1;
  // With 4 pictures, index 5 is logged and drawn as 3. The empty list has already returned, since
  // clamp needs an upper bound of at least 0.
  int clamped = std::clamp(index, 0, last);
  if (clamped != index) rt::LogWarning("EventActionAirPump: inflation step {} outside 0 to {}; showing {}", index, last, clamped);
  if (soccerBallRen) soccerBallRen->sprite = soccerBalls[clamped];
}

void EventActionAirPump::SoccerBallOn() {
  if (soccerBallObj) soccerBallObj->SetActive(true);
  ShowBall(static_cast<int>(soccerBalls.size()) - 1);
}

void EventActionAirPump::StartEventAction() {
  ItemManager* im = ItemManager::Instance();
  if (onSoccerBall.GetValue()) {
    // The routine still pumping keeps the ball until it is full.
    if (lockHeld_) return;
    GiveBall();
    return;
  }
  if (im && deSoccerBall && im->GetEquipItemInformation() == deSoccerBall.Get()) {
    // Both flags are saved before the pumping starts, so if it is interrupted, DoInit shows the
    // ball full.
    madeSoccerBall.SetValue(true);
    onSoccerBall.SetValue(true);
    im->RemoveEquipItem();
    SoccerBallOnAnimation();
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    return;
  }
  DialougeStatic::PlayThis(dialogueSet, nullptr, true);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void EventActionAirPump::SoccerBallOnAnimation() { StartRoutine(InflateRoutine()); }

rt::Routine EventActionAirPump::InflateRoutine() {
  if (UIManager* ui = UIManager::Instance()) {
    ui->AddAllLockReason(lockStr);
    lockHeld_ = true;
  }
  if (soccerBallObj) soccerBallObj->SetActive(true);
  ballIndex = 0;
  ShowBall(0);
  co_await rt::Seconds(0.3f);
  int n = static_cast<int>(soccerBalls.size());
  // Each pass moves one picture on and takes two strokes: 4 pictures give 3 passes and 6 strokes.
  for (int i = 0; i <= n - 2; ++i) {
    pumpStack = 0;
    for (int stroke = 0; stroke < 2; ++stroke) {
      if (pumpAnim && pumpAnim->HasParameter(pumpTriggerStr)) pumpAnim->SetTrigger(pumpTriggerStr);
      else AirToBall();  // no pump animation to call back: the stroke counts at once
      SoundExtensions::FilterPlay(pumpClip);
      co_await rt::Seconds(0.3f);
    }
    if (i < n - 2) co_await rt::Seconds(0.5f);
  }
  // Whatever the strokes reported, the ball comes off the pump full.
  ballIndex = std::max(n - 1, 0);
  ShowBall(ballIndex);
  if (lockHeld_) {
    lockHeld_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
  }
  // The pumping alone reads as nothing happening: the full ball bounces once.
  // No line: it would take the player's next tap, and one tap takes the ball.
  SoundExtensions::PlayCommon(&SoundManager::jumpingUpClip);
  if (soccerBallObj && readyHop > 0) {
    rt::GameObject* ballObj = soccerBallObj.Get();
    // The resting place is recorded once, before the first hop, so that later hops and OnDisable
    // return to the same spot.
    if (!hasBallRest_) {
      ballRest_ = ballObj->transform.LocalPosition();
      hasBallRest_ = true;
    }
    rt::KillTweensOf(ballObj);
    ballObj->transform.SetLocalPosition(ballRest_);
    rt::DOLocalJump(ballObj, ballRest_, readyHop, 1, 0.4f);
  }
}

void EventActionAirPump::GiveBall() {
  if (!onSoccerBall.GetValue()) return;
  onSoccerBall.SetValue(false);
  if (ItemManager* im = ItemManager::Instance()) im->AddItemToHeroWithAnimation(soccerBall.Get());
  if (soccerBallObj) soccerBallObj->SetActive(false);
}

void EventActionAirPump::AirToBall() {
  // Only the second stroke since pumpStack was zeroed advances the picture: before is 0, then 1,
  // and further strokes see 2 or more and change nothing.
  int before = pumpStack;
  ++pumpStack;
  if (before != 1) return;
  ++ballIndex;
  ShowBall(ballIndex);
}

void EventActionAirPump::OnDisable() {
  if (soccerBallObj && hasBallRest_) {
    rt::KillTweensOf(soccerBallObj.Get());
    soccerBallObj->transform.SetLocalPosition(ballRest_);
  }
  // The flag is cleared together with the lock, here and in the routine, so the reason is removed
  // once.
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
}
