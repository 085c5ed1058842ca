/*
 * Copies the live particles of one emitter to another in LateUpdate, tinted with targetColor.
 */
#include "stages/school/ParticleCopier.h"

RT_REGISTER(ParticleCopier) {
  RT_FIELD(originParticle);
  RT_FIELD(copyParticle);
  RT_FIELD(targetColor);
  RT_METHOD(SetTargetColorAlpha);
}

void ParticleCopier::SetTargetColorAlpha(float alpha) { targetColor.a = alpha; }

void ParticleCopier::CopyNow() {
  rt::ParticleEmitter* from = originParticle.Get();
  rt::ParticleEmitter* to = copyParticle.Get();
  if (!from || !to) return;
  // At most kMaxCopied (1000) states fit the buffer; tinting the copies leaves the source
  // emitter's colours alone.
  int n = from->GetParticles(buffer_, kMaxCopied);
  for (int i = 0; i < n; ++i) buffer_[i].tint = targetColor;
  to->SetParticles(buffer_, n);
}

void ParticleCopier::LateUpdate() { CopyNow(); }
