#include "core/AudioSourceUnit.h"

#include "core/SoundManager.h"
#include "engine/scene/world.h"

void AudioSourceUnit::RtReflect(rt::TypeBuilder<AudioSourceUnit>& b) {
  RT_FIELD(myAudioSource);
}

bool AudioSourceUnit::IsInWindow(const rt::AudioClip* clip) {
  // The window runs on unscaled time, so a paused game (time scale 0) does not
  // silence repeated taps on its pause panel.
  double now = rt::Time::unscaledTime();
  for (auto it = playingClips.begin(); it != playingClips.end();) {
    if (now - it->second >= static_cast<double>(SoundManager::preventTime) - 1e-6)
      it = playingClips.erase(it);
    else
      ++it;
  }
  return playingClips.count(clip) > 0;
}

bool AudioSourceUnit::PlayClip(const rt::AudioClipRef& clip) {
  if (!clip) return false;
  if (IsInWindow(clip.get())) return false;
  rt::AudioSource* src = myAudioSource.Get();
  if (!src) return false;
  src->PlayOneShot(clip);
  playingClips[clip.get()] = rt::Time::unscaledTime();
  return true;
}

void AudioSourceUnit::RemoveClip(const rt::AudioClipRef& clip) {
  if (clip) playingClips.erase(clip.get());
}
