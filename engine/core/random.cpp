/*
 * Turns the raw 64-bit output of one engine into floats, ints, points and shuffles. Every draw
 * advances that engine, so adding, removing or reordering draws changes the later results for the
 * same seed.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace rt {

float Random::Value() {
  // 24 random bits give every float in [0, 1] on a uniform grid, 1 included.
  uint64_t bits = engine_() >> 40;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since a span such as -2000000000 to 2000000000 does not fit an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(engine_() % span));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive) return minInclusive;
  // The span in 64 bits: maxInclusive + 1 overflows at INT_MAX. Same draws as Range(min, max + 1).
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
  return static_cast<int>(minInclusive + static_cast<int64_t>(engine_() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
  float a = Value() * 2 * kPi;
  // The square root spreads points evenly over the area; a plain radius would crowd the centre.
  float r = std::sqrt(Value());
  return {std::cos(a) * r, std::sin(a) * r};
}

std::vector<int> Random::Permutation(int n) {
  std::vector<int> v(std::max(0, n));
  for (int i = 0; i < n; ++i) v[i] = i;
  // Swaps each slot with one at or below it; i + 1 lets an element stay put.
  for (int i = n - 1; i > 0; --i) std::swap(v[i], v[Range(0, i + 1)]);
  return v;
}

Random& Random::Global() {
  static Random r;
  return r;
}

}  // namespace rt
