/*
 * Plays clips by two routes: on a source unit that stays in place, or on a source popped from
 * SoundManager's pool and returned to the caller. A null clip or a missing manager ends the call
 * quietly.
 */
#include "core/SoundExtensions.h"

#include "core/AudioSourcePool.h"
#include "core/SoundManager.h"

rt::AudioClipRef SoundExtensions::FilterPlay(const rt::AudioClipRef& clip) {
  if (!clip) return clip;
  if (SoundManager* sm = SoundManager::Instance()) sm->myGlobalEffectAudioSourceUnit.PlayClip(clip);
  // The clip comes back whether or not it was played, so the result does not tell that a sound was
  // made.
  return clip;
}

void SoundExtensions::PlayCommon(rt::AudioClipRef SoundManager::*clip) {
  if (SoundManager* sm = SoundManager::Instance()) FilterPlay(sm->*clip);
}

rt::AudioClipRef SoundExtensions::FilterPlay(const rt::AudioClipRef& clip, AudioSourcePool* source) {
  if (clip && source) source->myAudioSourceUnit.PlayClip(clip);
  return clip;
}

AudioSourcePool* SoundExtensions::PopPlay(const rt::AudioClipRef& clip) {
  if (!clip) return nullptr;
  SoundManager* sm = SoundManager::Instance();
  PoolingManagerBase* pool = sm ? sm->AudioSourcePoolManager.Get() : nullptr;
  AudioSourcePool* s = pool ? pool->PopObject<AudioSourcePool>() : nullptr;
  if (s) s->PlayOnce(clip, true);
  // Also null when there is no manager, pool or popped source, so callers must check it.
  return s;
}

AudioSourcePool* SoundExtensions::PopLoopPlay(const rt::AudioClipRef& clip) {
  if (!clip) return nullptr;
  SoundManager* sm = SoundManager::Instance();
  PoolingManagerBase* pool = sm ? sm->AudioSourcePoolManager.Get() : nullptr;
  AudioSourcePool* s = pool ? pool->PopObject<AudioSourcePool>() : nullptr;
  // The loop keeps its source until the caller gives it up; SoundManager::TryDisableObject does
  // that and clears the reference.
  if (s) s->LoopPlay(clip, true);
  return s;
}
