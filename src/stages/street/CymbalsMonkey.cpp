/*
 * Plays the cymbal animation and, through the separately called MakeSound, the clash that gives
 * the sleeper a chance to wake.
 */
#include "stages/street/CymbalsMonkey.h"

#include "core/SoundExtensions.h"
#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "stages/street/EventActionSubwaySleepboy.h"

RT_REGISTER(CymbalsMonkey) {
  RT_FIELD(monkeyAnim);
  RT_FIELD(subwaySleepboy);
  RT_FIELD(soundClip);
  RT_METHOD(PlayCymbals);
  RT_METHOD(MakeSound);
}

void CymbalsMonkey::PlayCymbals() {
  if (rt::Animator* a = monkeyAnim.Get()) a->Play("Play");
}

void CymbalsMonkey::MakeSound() {
  SoundExtensions::FilterPlay(soundClip);
  // The search result is not stored, so an unset reference is looked up again at each clash.
  EventActionSubwaySleepboy* sleeper = subwaySleepboy.Get();
  // The hands copy comes from a pool kept over scenes: find this stage's sleeper.
  if (!sleeper) sleeper = rt::World::Get().FindFirstOfType<EventActionSubwaySleepboy>(true);
  if (sleeper) sleeper->TryWakeUpHero();
}
