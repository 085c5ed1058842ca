/*
 * Takes one pooled audio source through use and return. PlayOnce and LoopPlay start with
 * ActiveObject, which marks the unit as taken and switches its object on; DisableObject ends the
 * use, when a clip played once stops, when FadeOutDisable has faded out, or when called directly.
 * Volume tweens have this component as their target, so DisableObject can stop them all before it
 * resets the source.
 */
#include "core/AudioSourcePool.h"

#include "core/SoundManager.h"
#include "engine/scene/world.h"

RT_REGISTER(AudioSourcePool) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myAudioSourceUnit);
  RT_METHOD(DoPause);
  RT_METHOD(DoUnPause);
  RT_METHOD(FadeOutDisable);
}

void AudioSourcePool::Awake() {
  if (!myAudioSourceUnit.myAudioSource) {
    rt::AudioSource* s = gameObject()->GetComponent<rt::AudioSource>();
    if (!s) s = gameObject()->AddComponent<rt::AudioSource>();
    myAudioSourceUnit.myAudioSource = s;
  }
}

rt::AudioSource* AudioSourcePool::Source() {
  // Lets the source be asked for before Awake has run.
  if (!myAudioSourceUnit.myAudioSource) Awake();
  return myAudioSourceUnit.myAudioSource.Get();
}

void AudioSourcePool::ActiveObject(bool isTargetEffect) {
  SoundManager* sm = SoundManager::Instance();
  if (rt::AudioSource* s = Source()) s->SetMute(sm ? !sm->IsEffectOn() : false);
  isEffect = isTargetEffect;
  startTime = rt::Time::time();
  isActive = true;
  Obj()->SetActive(true);
}

void AudioSourcePool::PlayOnce(const rt::AudioClipRef& clip, bool isTargetEffect) {
  ActiveObject(isTargetEffect);
  playOnceRoutine = StartRoutine(PlayOnceRoutine(clip));
}

rt::Routine AudioSourcePool::PlayOnceRoutine(rt::AudioClipRef clip) {
  rt::AudioSource* s = Source();
  if (!s) co_return;
  s->SetClip(clip);
  s->Play();
  // The source may be destroyed while the routine waits, so it is checked through a reference
  // after each frame.
  rt::Ref<rt::AudioSource> src = s;
  while (true) {
    co_await rt::Frames(1);
    if (!src || !src->IsPlaying()) break;
  }
  DisableObject();
}

void AudioSourcePool::LoopPlay(const rt::AudioClipRef& clip, bool isTargetEffect) {
  ActiveObject(isTargetEffect);
  rt::AudioSource* s = Source();
  if (!s) return;
  s->SetClip(clip);
  s->SetLoop(true);
  s->Play();
}

rt::TweenHandle AudioSourcePool::FadeVolume(float to, float duration) {
  rt::Ref<rt::AudioSource> src = Source();
  return rt::DoFloat([src] { return src ? src->volume : 0.0f; },
                     [src](float v) {
                       if (src) src->SetVolume(v);
                     },
                     to, duration)
      .SetEase(rt::Ease::Linear)
      .SetTarget(this)
      .SetLink([src] { return static_cast<bool>(src); });
}

// Each fade lasts half of inOutTime. With fullTime 3 and inOutTime 1 the rise ends at 0.5 s, the
// fall waits 2.5 s, starts at 3 s and ends at 3.5 s. The returned handle belongs to the rise only.
rt::TweenHandle AudioSourcePool::PlayFadeInOut(float fullTime, float inOutTime) {
  float h = inOutTime * 0.5f;
  if (rt::AudioSource* s = Source()) s->SetVolume(0);
  rt::Ref<AudioSourcePool> self = this;
  return FadeVolume(1, h).OnComplete([self, fullTime, h] {
    if (self) self->FadeVolume(0, h).SetDelay(fullTime - h);
  });
}

void AudioSourcePool::FadeOutPlayingOnceClip(float fadeTime) {
  rt::AudioSource* s = Source();
  if (!s || !s->clip) return;
  if (s->clip->Length() - s->GetTime() <= fadeTime) return;  // it ends by itself first
  // From here the end of the fade returns the unit, not the end of the clip.
  playOnceRoutine.Stop();
  FadeOutDisable(fadeTime);
}

void AudioSourcePool::FadeOutDisable(float targetTime) {
  rt::Ref<AudioSourcePool> self = this;
  FadeVolume(0, targetTime).OnComplete([self] {
    if (self) self->DisableObject();
  });
}

void AudioSourcePool::DoPause() {
  isPause = true;
  if (rt::AudioSource* s = Source()) s->Pause();
}

void AudioSourcePool::DoUnPause() {
  isPause = false;
  if (rt::AudioSource* s = Source()) s->UnPause();
}

void AudioSourcePool::DisableObject() {
  // Comes first, so that no running fade can change the volume restored below.
  rt::KillTweens(this);
  myAudioSourceUnit.playingClips.clear();
  startTime = -1;
  isActive = false;
  DoUnPause();
  if (rt::AudioSource* s = Source()) {
    s->SetVolume(1);
    s->SetPitch(1);
    s->Stop();
    s->SetLoop(false);
  }
  PoolObjectBase::DisableObject();
}
