#include "engine/media/oscillator.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// Softens the jump of a square or saw edge over one sample, which takes the
// worst of the aliasing hiss out of high notes.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Noise takes a new value this many times per cycle, so "frequency" still
// sets how bright the noise is.
constexpr int kNoiseStepsPerCycle = 16;
}  // namespace

std::optional<Waveform> ParseWaveform(std::string_view name) {
  if (name == "square") return Waveform::Square;
  if (name == "triangle") return Waveform::Triangle;
  if (name == "saw") return Waveform::Saw;
  if (name == "sine") return Waveform::Sine;
  if (name == "noise") return Waveform::Noise;
  return std::nullopt;
}

std::string_view WaveformName(Waveform wave) {
  switch (wave) {
    case Waveform::Square: return "square";
    case Waveform::Triangle: return "triangle";
    case Waveform::Saw: return "saw";
    case Waveform::Sine: return "sine";
    case Waveform::Noise: return "noise";
  }
  return "square";
}

Oscillator::Oscillator(Waveform wave, double duty, uint64_t seed)
    : wave_(wave), duty_(std::clamp(duty, 0.01, 0.99)), noise_(seed) {}

float Oscillator::Next(double frequency, double sampleRate) {
  double dt = std::clamp(frequency / sampleRate, 0.0, 0.5);
  double t = phase_;
  double v = 0;
  switch (wave_) {
    case Waveform::Square: {
      v = t < duty_ ? 1.0 : -1.0;
      v += PolyBlep(t, dt);
      double fall = t - duty_;
      if (fall < 0) fall += 1.0;
      v -= PolyBlep(fall, dt);
      break;
    }
    case Waveform::Triangle: v = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t; break;
    case Waveform::Saw: v = 2.0 * t - 1.0 - PolyBlep(t, dt); break;
    case Waveform::Sine: v = std::sin(2.0 * 3.14159265358979323846 * t); break;
    case Waveform::Noise: {
      int step = static_cast<int>(t * kNoiseStepsPerCycle);
      if (step != noiseStep_) {
        noiseStep_ = step;
        noiseValue_ = noise_.Value() * 2.0f - 1.0f;
      }
      v = noiseValue_;
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  return static_cast<float>(v);
}

}  // namespace rt
