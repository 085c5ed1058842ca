/*
 * Converts a float mix to 16-bit samples and packs a clip into a WAV image. Integers are written
 * byte by byte, low byte first, whatever the host's byte order.
 */
#include "engine/media/pcm_clip.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
}  // namespace

std::string EncodeWav(const PcmClip& clip) {
  uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // This size leaves out the first 8 bytes: 36 more header bytes follow, then the samples.
  Put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, rate);
  Put32(s, rate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, dataBytes);
  for (int16_t v : clip.samples) Put16(s, static_cast<uint16_t>(v));
  return s;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& mix) {
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    float v = std::clamp(mix[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range; -1.0 becomes -32767.
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

}  // namespace rt
