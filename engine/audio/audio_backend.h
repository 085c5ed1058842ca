#pragma once
// What the audio module needs from a sound device. Voices are single plays of
// a clip; their ids are never reused, so a stale id reads as finished.
// The platform implements this over its mixer (see output_backend.h); the
// null back-end (null_audio_backend.h) plays nothing and records every call.
#include <string>

#include "engine/audio/audio_clip.h"

namespace rt {

struct VoiceStart {
  float volume = 1;      // 0..1, already multiplied by mute, channel and listener volume
  float pitch = 1;       // playback rate; back-ends that cannot change it play at 1
  bool loop = false;
  float startTime = 0;   // seconds into the clip
  bool oneShot = false;  // for records and diagnostics only
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice; returns its id (> 0), or 0 when nothing could play (no
  // free channel, empty clip).
  virtual int Play(const AudioClipRef& clip, const VoiceStart& start) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  // Until it ends or is stopped; a paused voice is still playing here.
  virtual bool IsPlaying(int voice) const = 0;
  // Seconds into the clip (wraps for loops).
  virtual float Position(int voice) const = 0;
  // Once a frame with the unscaled frame time: the null back-end keeps its
  // clock with it, a device back-end reaps finished voices.
  virtual void Update(float unscaledDeltaTime) = 0;
  virtual bool SupportsPitch() const { return false; }
};

}  // namespace rt
