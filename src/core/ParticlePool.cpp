#include "core/ParticlePool.h"

RT_REGISTER(ParticlePool) {
  b.Base<PoolObjectBase>("PoolObjectBase")
      .Field("fallbackLifetime", &ParticlePool::fallbackLifetime)
      .Method("DoCaching", &ParticlePool::DoCaching)
      .Method("OnParticleSystemStopped", &ParticlePool::OnParticleSystemStopped);
}

void ParticlePool::ActiveObject(rt::Vec2 position) {
  rt::GameObject* node = Trf();
  node->transform.SetPosition({position.x, position.y, 0});
  Obj()->SetActive(true);
  StartRoutine(StopAfter(fallbackLifetime));
}

rt::Routine ParticlePool::StopAfter(float seconds) {
  co_await rt::Seconds(seconds);
  OnParticleSystemStopped();
}

void ParticlePool::DoCaching() {
  myObj = gameObject();
  myTrf = gameObject();
}

void ParticlePool::OnParticleSystemStopped() { DisableObject(); }
