/*
 * Finds the emitter on its own object at wake-up; maskInteraction comes from scene data.
 */
#include "core/ParticleInTheMask.h"

#include "engine/render/particles.h"

void ParticleInTheMask::Awake() { myParticle = gameObject()->GetComponent<rt::ParticleEmitter>(); }

RT_REGISTER(ParticleInTheMask) { RT_FIELD(maskInteraction); }
