#pragma once
// Audio sources: the component that plays clips on its object.
//
// Play plays `clip` (restarting it); PlayOneShot plays any clip over whatever
// plays (and is not cut by a later Play). Stop and Pause act on both kinds.
// IsPlaying is true while anything plays unpaused; any play resumes a paused source. Fields may be written
// directly: volume, pitch, loop and mute reach the playing sound at the next
// frame (the setters apply at once). Giving the source another clip stops
// the play of the old one. A source stops when its object is hidden or the
// component is disabled; with playOnAwake it plays on every enable.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"

namespace rt {

class AudioSource : public Component {
  RT_COMPONENT(AudioSource)
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClipRef clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // where the back-end can (the null back-end keeps time with it)
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  AudioChannel channel = AudioChannel::Effects;

  void Play();
  // A null clip plays nothing.
  void PlayOneShot(const AudioClipRef& c, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }

  // Seconds into the clip of Play; set while stopped, it is where the next Play starts.
  float GetTime() const;
  void SetTime(float seconds);

  void SetClip(AudioClipRef c);
  void SetVolume(float v);
  void SetPitch(float p);
  void SetLoop(bool l);
  void SetMute(bool m);

  // The volume handed to the back-end: 0 when muted, else volume x channel x listener.
  float EffectiveVolume() const;
  // Pushes changed fields to the playing voices and forgets finished ones.
  void Sync();
  // Drops voices without stopping them (their back-end is gone).
  void ForgetVoices();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    int id = 0;
    bool oneShot = false;
    float scale = 1;
    AudioClipRef clip;
    float sentVolume = -1, sentPitch = 1;
    bool sentLoop = false;
  };
  void Reap() const;
  Voice* Main();
  const Voice* Main() const;
  void StopMain();
  // Not "Start": that name is the component hook.
  int StartVoice(const AudioClipRef& c, float scale, bool oneShot, float at);

  mutable std::vector<Voice> voices_;
  bool paused_ = false;
  float pendingTime_ = 0;
};

}  // namespace rt

RT_ENUM_NAMES(rt::AudioChannel, "Effects", "Music")
