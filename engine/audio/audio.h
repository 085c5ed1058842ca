#pragma once
// The audio facility: the back-end in use, the listener volume and the two
// channels (effects, music). Sources multiply their own volume by their
// channel's and the listener's. Until the platform installs a device back-end
// the null back-end is in use, so headless runs and tests record sound.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_backend.h"

namespace rt {

enum class AudioChannel { Effects, Music };

class Audio {
 public:
  static AudioBackend& Backend();
  // Installs a back-end; every sound on the old one stops first.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Installs a fresh null back-end and returns it (tests).
  static NullAudioBackend* UseNullBackend();
  // The null back-end in use, or null when a device back-end is installed.
  static NullAudioBackend* Null();

  static float ListenerVolume();
  static void SetListenerVolume(float v);  // 0..1
  static float ChannelVolume(AudioChannel c);
  static void SetChannelVolume(AudioChannel c, float v);  // 0..1

  // Advances the back-end and the sources; the world runs this once a frame
  // (FramePhase::PreUpdate) with the unscaled frame time: sound does not
  // slow with the game's time scale.
  static void Update(float unscaledDeltaTime);
  static void EnsureSystem();
  // Audible voices started since the program began (never goes back): lets
  // game code tell whether something sounded between two moments.
  static uint64_t StartCount();
  static void CountStart();
};

}  // namespace rt

namespace rt {
class AudioSource;
namespace audio_detail {
void AddSource(AudioSource* s);
void RemoveSource(AudioSource* s);
}  // namespace audio_detail
}  // namespace rt
