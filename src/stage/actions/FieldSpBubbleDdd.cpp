/*
 * Shows and hides a speech bubble, animated when there is an animator. PlayOnOffAnimation runs the
 * whole cycle: show, wait, then play the off state. SetNotActive does the hiding, called by an
 * animation event or directly when no animator is set.
 */
#include "stage/actions/FieldSpBubbleDdd.h"

#include "core/SoundExtensions.h"
#include "engine/anim/animator.h"

RT_REGISTER(FieldSpBubbleDdd) {
  RT_FIELD(myTrf);
  RT_FIELD(myAnim);
  RT_FIELD(onClip);
  RT_METHOD(PlayOnAnimation);
  RT_METHOD(SetOn);
  RT_METHOD(PlayOffAnimation);
  RT_METHOD(SetNotActive);
  b.Method("PlayOnOffAnimation", &FieldSpBubbleDdd::PlayOnOffAnimationBound);
}

void FieldSpBubbleDdd::PlayOnAnimation() {
  Trf()->SetActive(true);
  if (myAnim) myAnim->Play("OnPlay");
  SoundExtensions::FilterPlay(onClip);
}

void FieldSpBubbleDdd::SetOn() {
  Trf()->SetActive(true);
  if (myAnim) myAnim->Play("Idle");
}

void FieldSpBubbleDdd::PlayOffAnimation() {
  // Without an animator nothing would ever call SetNotActive: the bubble stayed up.
  if (myAnim)
    myAnim->Play("OffPlay");
  else
    SetNotActive();
}

void FieldSpBubbleDdd::SetNotActive() { Trf()->SetActive(false); }

// A new call stops the old cycle, so the bubble isn't hidden early: with 2 s calls at 0 s and 1 s,
// hiding starts at 3 s, not 2 s.
rt::RoutineHandle FieldSpBubbleDdd::PlayOnOffAnimation(float waitTime) {
  if (onOffCor) onOffCor.Stop();
  onOffCor = StartRoutine(OnOffRoutine(waitTime));
  return onOffCor;
}

void FieldSpBubbleDdd::PlayOnOffAnimationBound(float waitTime) { PlayOnOffAnimation(waitTime); }

rt::Routine FieldSpBubbleDdd::OnOffRoutine(float waitTime) {
  PlayOnAnimation();
  co_await rt::Seconds(waitTime);
  PlayOffAnimation();
}
