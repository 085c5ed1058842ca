#pragma once
// The headless back-end: nothing sounds, time passes by the frames stepped,
// and every call is recorded so tests can assert what played.
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace rt {


struct SoundEvent {
  enum class Kind { Play, OneShot, Stop, End, Pause, Resume, Volume, Pitch, Loop };
  Kind kind = Kind::Play;
  int voice = 0;
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  double time = 0;  // back-end clock (seconds stepped) when it happened
};

const char* SoundEventKindName(SoundEvent::Kind k);

class NullAudioBackend : public AudioBackend {
 public:
  int Play(const AudioClipRef& clip, const VoiceStart& start) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  void SetLoop(int voice, bool loop) override;
  bool IsPlaying(int voice) const override;
  float Position(int voice) const override;
  void Update(float unscaledDeltaTime) override;
  bool SupportsPitch() const override { return true; }

  const std::vector<SoundEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // Events of one kind, or starts (Play and OneShot) of one clip.
  std::vector<SoundEvent> EventsOf(SoundEvent::Kind kind) const;
  int CountStarts(const std::string& clip) const;
  int LiveVoices() const { return static_cast<int>(voices_.size()); }
  float VolumeOf(int voice) const;
  double Clock() const { return clock_; }

 private:
  struct Voice {
    AudioClipRef clip;
    double position = 0;
    float volume = 1, pitch = 1;
    bool loop = false, paused = false;
  };
  void Record(SoundEvent::Kind k, int voice, const Voice& v);

  std::map<int, Voice> voices_;
  std::vector<SoundEvent> events_;
  int next_ = 1;
  double clock_ = 0;
};

}  // namespace rt
