#include "stage/actions/FieldSpBubbleDdd.h"

#include "core/SoundExtensions.h"
#include "engine/anim/animator.h"

RT_REGISTER(FieldSpBubbleDdd) {
  b.Field("myTrf", &FieldSpBubbleDdd::myTrf)
      .Field("myAnim", &FieldSpBubbleDdd::myAnim)
      .Field("onClip", &FieldSpBubbleDdd::onClip)
      .Method("PlayOnAnimation", &FieldSpBubbleDdd::PlayOnAnimation)
      .Method("SetOn", &FieldSpBubbleDdd::SetOn)
      .Method("PlayOffAnimation", &FieldSpBubbleDdd::PlayOffAnimation)
      .Method("SetNotActive", &FieldSpBubbleDdd::SetNotActive)
      .Method("PlayOnOffAnimation", &FieldSpBubbleDdd::PlayOnOffAnimationBound);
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
  if (myAnim) myAnim->Play("OffPlay");
}

void FieldSpBubbleDdd::SetNotActive() { Trf()->SetActive(false); }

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
