#pragma once
// What sounded, for the walkthroughs' `expect sound`: the clips the game
// started (audible ones: a start at volume 0 is not heard), in order, since
// the log was last emptied. The app installs its audio back-end through
// RecordingAudioBackend, so headless runs and windowed ones record alike.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace rt {

class SoundLog {
 public:
  static void Record(const std::string& clip);
  static const std::vector<std::string>& Started();
  static void Clear();
  // Music is kept in its own folder ("music/..."); everything else is an effect.
  static bool IsMusic(const std::string& clip);
};

// Forwards every call to the real back-end and logs each audible start.
class RecordingAudioBackend : public AudioBackend {
 public:
  explicit RecordingAudioBackend(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) {}
  int Play(const AudioClipRef& clip, const VoiceStart& start) override {
    if (clip && start.volume > 0) SoundLog::Record(clip->Name());
    return inner_->Play(clip, start);
  }
  void Stop(int voice) override { inner_->Stop(voice); }
  void SetPaused(int voice, bool paused) override { inner_->SetPaused(voice, paused); }
  void SetVolume(int voice, float volume) override { inner_->SetVolume(voice, volume); }
  void SetPitch(int voice, float pitch) override { inner_->SetPitch(voice, pitch); }
  void SetLoop(int voice, bool loop) override { inner_->SetLoop(voice, loop); }
  bool IsPlaying(int voice) const override { return inner_->IsPlaying(voice); }
  float Position(int voice) const override { return inner_->Position(voice); }
  void Update(float dt) override { inner_->Update(dt); }
  bool SupportsPitch() const override { return inner_->SupportsPitch(); }

 private:
  std::unique_ptr<AudioBackend> inner_;
};

}  // namespace rt
