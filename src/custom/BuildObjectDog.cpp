/*
 * Starts the bark's animation and sound together, with isShouting held from that moment until
 * SetNotShout, so that calls in between do nothing.
 */
#include "custom/BuildObjectDog.h"

#include "core/SoundExtensions.h"
#include "engine/anim/animator.h"

RT_REGISTER(BuildObjectDog) {
  b.Base<EventAction>();
  RT_FIELD(myAnim);
  RT_FIELD(doShoutStr);
  RT_FIELD(dogShoutClip);
  RT_METHOD(StartEventAction);
  RT_METHOD(SetNotShout);
}

void BuildObjectDog::StartEventAction() {
  if (isShouting) return;
  isShouting = true;
  if (myAnim) myAnim->SetTrigger(doShoutStr);
  SoundExtensions::FilterPlay(dogShoutClip);
}

void BuildObjectDog::SetNotShout() { isShouting = false; }
