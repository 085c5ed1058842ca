#include "core/ParticleInTheMask.h"

#include "engine/render/particles.h"

void ParticleInTheMask::Awake() { myParticle = gameObject()->GetComponent<rt::ParticleEmitter>(); }

RT_REGISTER(ParticleInTheMask) { b.Field("maskInteraction", &ParticleInTheMask::maskInteraction); }
