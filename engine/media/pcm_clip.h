#pragma once
// Sound as CPU data: mono 16-bit samples that the audio module uploads.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/media_error.h"

namespace rt {

constexpr int kSampleRate = 44100;

struct PcmClip {
  std::string name;              // file stem ("tap" for sounds/tap.sfx)
  std::vector<int16_t> samples;  // mono
  int sampleRate = kSampleRate;
  // Music is rendered so that sample 0 follows the last sample seamlessly.
  bool loop = false;

  int Channels() const { return 1; }
  float Duration() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

// A loaded sound plus what went wrong. With errors the clip is still usable:
// it is rendered from the parts that parsed (bad fields keep their defaults,
// bad notes are skipped), so the game goes on while the log names the fault.
struct SoundLoad {
  PcmClip clip;
  MediaErrors errors;
  bool Ok() const { return errors.empty(); }
};

// A RIFF/WAVE file image (16-bit PCM), for tools and listening checks.
std::string EncodeWav(const PcmClip& clip);

// Float mix in [-1, 1] (clamped) to 16-bit samples.
std::vector<int16_t> ToPcm16(const std::vector<float>& mix);

}  // namespace rt
