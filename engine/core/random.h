#pragma once
// The game's one random source: seedable, injectable, deterministic for a seed.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/math.h"

namespace rt {

class Random {
 public:
  explicit Random(uint64_t seed = 12345) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // Uniform in [0, 1].
  float Value();
  // Uniform int in [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform int in [minInclusive, maxInclusive].
  int RangeInclusive(int minInclusive, int maxInclusive);
  // Uniform float in [min, max].
  float Range(float min, float max);
  Vec2 InsideUnitCircle();
  std::vector<int> Permutation(int n);

  // The process-wide source (seeded by --seed).
  static Random& Global();

 private:
  std::mt19937_64 engine_;
};

}  // namespace rt
