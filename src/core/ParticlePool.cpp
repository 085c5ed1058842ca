/*
 * Plays a pooled burst and returns it to its pool when it ends. ActiveObject places and shows the
 * object, then either the emitter's stop event or a timed routine leads to
 * OnParticleSystemStopped, which hands it back.
 */
#include "core/ParticlePool.h"

RT_REGISTER(ParticlePool) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myParticleSystem);
  RT_FIELD(fallbackLifetime);
  RT_METHOD(DoCaching);
  RT_METHOD(OnParticleSystemStopped);
}

void ParticlePool::Awake() {
  // The effect's stop action hands the burst back.
  if (rt::ParticleEmitter* e = myParticleSystem.Get()) {
    // The callback keeps a handle, not a bare pointer, so a stop event that comes after this
    // component is gone does nothing.
    rt::Ref<ParticlePool> self = this;
    e->onStopped.Add([self] {
      if (self) self->OnParticleSystemStopped();
    }, this);
    subscribed_ = e;
  }
}

void ParticlePool::OnDestroy() {
  if (rt::ParticleEmitter* e = subscribed_.Get()) e->onStopped.RemoveOwner(this);
}

void ParticlePool::ActiveObject(rt::Vec2 position) {
  Trf()->transform.SetPosition({position.x, position.y, 0});
  Obj()->SetActive(true);
  if (rt::ParticleEmitter* e = myParticleSystem.Get()) {
    // Covers an emitter assigned after wake-up: without a subscription its stop would never hand
    // the burst back.
    if (subscribed_.Get() != e) Awake();
    e->Play();
  } else {
    StartRoutine(StopAfter(fallbackLifetime));
  }
}

rt::Routine ParticlePool::StopAfter(float seconds) {
  co_await rt::Seconds(seconds);
  OnParticleSystemStopped();
}

void ParticlePool::DoCaching() {
  myObj = gameObject();
  myTrf = gameObject();
  myParticleSystem = gameObject()->GetComponentInChildren<rt::ParticleEmitter>(true);
}

void ParticlePool::OnParticleSystemStopped() {
  // A hidden burst is not handed back again.
  if (Obj()->ActiveSelf()) DisableObject();
}
