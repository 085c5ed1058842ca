#pragma once
// Audio output: a small mixer of channels that play PCM clips.
// The SDL back-end plays through SDL_mixer; the null back-end plays nothing,
// keeps time by the seconds it is stepped and records every call, so tests
// can assert what sounded.
#include <memory>
#include <string>
#include <vector>

#include "engine/media/pcm_clip.h"

namespace rt {

struct AudioRecord {
  enum class Kind { Play, Stop, Pause, Resume, Volume };
  Kind kind = Kind::Play;
  int channel = -1;
  std::string clip;   // clip name (Play), else the clip on the channel
  float volume = 1;
  bool loop = false;
  double time = 0;    // output time when it happened (seconds stepped)
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int ChannelCount() const = 0;
  // Plays on `channel`, or on the first free channel when it is -1.
  // Returns the channel used, -1 when none is free or the clip is empty.
  // The clip must stay alive while it plays (the shared pointer keeps it).
  virtual int Play(std::shared_ptr<const PcmClip> clip, int channel = -1, float volume = 1, bool loop = false) = 0;
  // Plays a sound known only by its name and length, its samples not made
  // yet. The recording back-end needs no samples and takes it; a device
  // cannot and returns -1.
  virtual int PlayUnrendered(const std::string& /*name*/, double /*seconds*/, int /*channel*/, float /*volume*/,
                             bool /*loop*/) {
    return -1;
  }
  virtual void Stop(int channel) = 0;
  virtual void StopAll() = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;  // 0..1
  // Playing includes paused; a finished clip is not playing.
  virtual bool IsPlaying(int channel) const = 0;
  virtual bool IsPaused(int channel) const = 0;
  // Seconds into the clip (wraps for loops).
  virtual double Position(int channel) const = 0;
  // Pauses/resumes everything (app going to the background).
  virtual void PauseDevice(bool paused) = 0;
  // Advances the clock of the null back-end; the SDL back-end reaps finished channels.
  virtual void Step(double seconds) = 0;
  // True for the recording null back-end.
  virtual bool IsNull() const = 0;
  // Calls made so far (the null back-end records; SDL returns none).
  virtual const std::vector<AudioRecord>& Records() const = 0;
  virtual void ClearRecords() = 0;
};

std::unique_ptr<AudioOutput> CreateNullAudio(int channels = 16);

}  // namespace rt
