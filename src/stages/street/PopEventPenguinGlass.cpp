/*
 * Plays the break sound and, when an emitter is set, its particles; no state is kept, so each call
 * plays the effect again.
 */
#include "stages/street/PopEventPenguinGlass.h"

#include "core/SoundExtensions.h"
#include "engine/render/particles.h"

RT_REGISTER(PopEventPenguinGlass) {
  RT_FIELD(breakParticle);
  RT_FIELD(breakClip);
  RT_METHOD(PlayBreakAnimation);
}

void PopEventPenguinGlass::PlayBreakAnimation() {
  SoundExtensions::FilterPlay(breakClip);
  if (rt::ParticleEmitter* p = breakParticle.Get()) p->Play();
}
