/*
 * Tracks the back-end voices that one component has started: at most one main voice, from Play or
 * SetTime, plus one-shots that overlap it. Voices are known to the back-end by id, and finished
 * ones leave the list when Reap asks it about them. The public fields hold the wanted state, and
 * Sync sends a voice only what differs from the values last sent to it. The pause flag covers the
 * whole source, while the pending time waits for the next Play.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/log.h"

namespace rt {

AudioSource::AudioSource() {
  audio_detail::AddSource(this);
  Audio::EnsureSystem();
}

AudioSource::~AudioSource() {
  // The back-end holds the sounds by id, so dropping the list alone would not stop them.
  for (auto& v : voices_) Audio::Backend().Stop(v.id);
  audio_detail::RemoveSource(this);
}

// Only the source's own volume is clamped here. With volume 1.5, channel 0.5 and listener 0.8 the
// result is 1 x 0.5 x 0.8 = 0.4.
float AudioSource::EffectiveVolume() const {
  if (mute) return 0;
  return std::clamp(volume, 0.0f, 1.0f) * Audio::ChannelVolume(channel) * Audio::ListenerVolume();
}

// Const queries call this too, which is why the voice list is mutable. It can move list elements,
// so don't hold a Voice pointer across a call.
void AudioSource::Reap() const {
  AudioBackend& b = Audio::Backend();
  std::erase_if(voices_, [&](const Voice& v) { return !b.IsPlaying(v.id); });
}

AudioSource::Voice* AudioSource::Main() {
  Reap();
  for (auto& v : voices_)
    if (!v.oneShot) return &v;
  return nullptr;
}

const AudioSource::Voice* AudioSource::Main() const {
  Reap();
  for (auto& v : voices_)
    if (!v.oneShot) return &v;
  return nullptr;
}

void AudioSource::StopMain() {
  AudioBackend& b = Audio::Backend();
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.oneShot) return false;
    b.Stop(v.id);
    return true;
  });
}

int AudioSource::StartVoice(const AudioClipRef& c, float scale, bool oneShot, float at) {
  VoiceStart s;
  s.volume = EffectiveVolume() * scale;
  s.pitch = pitch;
  s.loop = oneShot ? false : loop;
  s.startTime = at;
  s.oneShot = oneShot;
  int id = Audio::Backend().Play(c, s);
  // An id of 0 means that nothing started, for example for a clip without samples, so no voice is
  // kept.
  if (id <= 0) return 0;
  // Starts at zero volume, such as muted ones, are not counted.
  if (s.volume > 0) Audio::CountStart();
  Voice v;
  v.id = id;
  v.oneShot = oneShot;
  v.scale = scale;
  v.clip = c;
  // Sync compares against these, so they must match what was handed to Play.
  v.sentVolume = s.volume;
  v.sentPitch = s.pitch;
  v.sentLoop = s.loop;
  voices_.push_back(std::move(v));
  return id;
}

void AudioSource::Play() {
  if (!clip) return;
  if (!IsActiveAndEnabled()) {
    LogWarning("AudioSource on '{}': cannot play while hidden or disabled", gameObject() ? gameObject()->Path() : "?");
    return;
  }
  // This resumes paused one-shots as well, since the flag is shared by all voices.
  if (paused_) UnPause();  // any play resumes the source
  StopMain();
  float at = pendingTime_;
  // The pending time serves one Play; the next starts at 0 unless SetTime is called again.
  pendingTime_ = 0;
  StartVoice(clip, 1, false, at);
}

void AudioSource::PlayOneShot(const AudioClipRef& c, float volumeScale) {
  if (!c) return;
  if (!IsActiveAndEnabled()) {
    LogWarning("AudioSource on '{}': cannot play while hidden or disabled", gameObject() ? gameObject()->Path() : "?");
    return;
  }
  if (paused_) UnPause();
  StartVoice(c, std::max(0.0f, volumeScale), true, 0);
}

void AudioSource::Stop() {
  AudioBackend& b = Audio::Backend();
  for (auto& v : voices_) b.Stop(v.id);
  voices_.clear();
  paused_ = false;
  pendingTime_ = 0;
}

void AudioSource::Pause() {
  Reap();
  // With nothing live the flag stays as it was, so pausing a silent source does not mark it
  // paused.
  if (voices_.empty()) return;
  for (auto& v : voices_) Audio::Backend().SetPaused(v.id, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  Reap();
  for (auto& v : voices_) Audio::Backend().SetPaused(v.id, false);
  paused_ = false;
}

bool AudioSource::IsPlaying() const {
  if (paused_) return false;
  Reap();
  for (auto& v : voices_)
    if (v.oneShot || v.clip == clip) return true;
  return false;
}

float AudioSource::GetTime() const {
  const Voice* m = Main();
  return m ? Audio::Backend().Position(m->id) : pendingTime_;
}

void AudioSource::SetTime(float seconds) {
  // Without a clip the length is 0, so any requested time becomes 0.
  float len = clip ? clip->Length() : 0.0f;
  seconds = std::clamp(seconds, 0.0f, len);
  Voice* m = Main();
  if (!m || m->clip != clip) {
    pendingTime_ = seconds;
    return;
  }
  // Back-ends do not seek: the play starts again from the new place.
  StopMain();
  int id = StartVoice(clip, 1, false, seconds);
  // The new voice starts unpaused, so a seek on a paused source has to pause it again.
  if (id && paused_) Audio::Backend().SetPaused(id, true);
}

void AudioSource::SetClip(AudioClipRef c) {
  clip = std::move(c);
  Sync();
}

void AudioSource::SetVolume(float v) {
  volume = v;
  Sync();
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  Sync();
}

void AudioSource::SetLoop(bool l) {
  loop = l;
  Sync();
}

void AudioSource::SetMute(bool m) {
  mute = m;
  Sync();
}

void AudioSource::Sync() {
  Reap();
  AudioBackend& b = Audio::Backend();
  // A new clip ends the play of the old one; one-shots go on.
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.oneShot || v.clip == clip) return false;
    b.Stop(v.id);
    return true;
  });
  float base = EffectiveVolume();
  for (auto& v : voices_) {
    // One-shots keep their own scale: a base of 0.5 and a scale of 0.5 give 0.25.
    float want = base * v.scale;
    if (want != v.sentVolume) {
      b.SetVolume(v.id, want);
      v.sentVolume = want;
    }
    if (pitch != v.sentPitch) {
      b.SetPitch(v.id, pitch);
      v.sentPitch = pitch;
    }
    if (!v.oneShot && loop != v.sentLoop) {
      b.SetLoop(v.id, loop);
      v.sentLoop = loop;
    }
  }
}

void AudioSource::ForgetVoices() {
  voices_.clear();
  paused_ = false;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// Stop also clears the pending time, so with playOnAwake the next enable starts at 0 unless
// SetTime is called in between.
void AudioSource::OnDisable() { Stop(); }

RT_REGISTER(AudioSource) {
  RT_FIELD(clip);
  RT_FIELD(volume);
  RT_FIELD(pitch);
  RT_FIELD(loop);
  RT_FIELD(mute);
  RT_FIELD(playOnAwake);
  RT_FIELD(channel);
  RT_METHOD(Play);
  RT_METHOD(Stop);
  RT_METHOD(Pause);
  RT_METHOD(UnPause);
}

}  // namespace rt
