#pragma once
// The tone generators shared by sound effects and music.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/random.h"

namespace rt {

enum class Waveform { Square, Triangle, Saw, Sine, Noise };

// "square", "triangle", "saw", "sine", "noise".
std::optional<Waveform> ParseWaveform(std::string_view name);
std::string_view WaveformName(Waveform wave);

// Phase-accumulating oscillator; output in [-1, 1]. The frequency may change
// every sample (slides, vibrato, arpeggios) without clicks, since only the
// phase step changes.
class Oscillator {
 public:
  // `duty`: high fraction of a square wave's cycle. `seed`: noise sequence;
  // rt::Random is a fixed engine, so a seed sounds the same everywhere.
  Oscillator(Waveform wave, double duty, uint64_t seed);
  float Next(double frequency, double sampleRate);

 private:
  Waveform wave_;
  double duty_;
  double phase_ = 0;  // [0, 1)
  Random noise_;
  float noiseValue_ = 0;
  int noiseStep_ = -1;
};

}  // namespace rt
