/*
 * Computes the house's puzzle rules from plain numbers and lists, with the random source passed in
 * and no state kept between calls.
 */
#include "stages/home/ApartRules.h"

#include <algorithm>

#include "engine/core/random.h"

namespace apart {

std::vector<int> CountColours(const std::vector<int>& colours, int colourCount) {
  std::vector<int> counts(std::max(colourCount, 0), 0);
  for (int c : colours)
    if (c >= 0 && c < colourCount) ++counts[c];
  return counts;
}

// Five colours as {2, 2, 2, 2, 1} pass; {3, 2, 2, 1, 1} fails on its two ones.
bool CushionCountsAccepted(const std::vector<int>& counts) {
  int threes = 0, ones = 0;
  for (int n : counts) {
    if (n == 0) return false;
    if (n == 3) ++threes;
    if (n == 1) ++ones;
  }
  return !counts.empty() && threes <= 1 && ones <= 1;
}

std::vector<int> DrawCushionColours(rt::Random& random, int colourCount) {
  std::vector<int> colours(kCushionCount, 0);
  // Six colours would need at least 1 + 5 * 2 = 11 cushions, so the draw below would never end;
  // such counts get nine zeros.
  if (colourCount < 1 || colourCount > kMaxCushionColours) return colours;
  do {
    for (int& c : colours) c = random.Range(0, colourCount);
  } while (!CushionCountsAccepted(CountColours(colours, colourCount)));
  return colours;
}

int NextKnobLevel(int level, int lightCount) {
  int next = level + 1;
  return next > lightCount ? 0 : next;
}

int HumLevelIndex(const std::vector<int>& slots) {
  int m = -1;
  for (int v : slots) m = std::max(m, v);
  return m;
}

// With three heights, starting at 2 and going down, the steps are 1, 0, 1, 2, 1.
MirrorStep NextMirrorHeight(int height, bool goingUp, int heightCount) {
  if (heightCount < 2) return {0, goingUp};
  if (!goingUp) {
    if (height <= 0) return {height + 1, true};
    return {height - 1, false};
  }
  if (height + 1 >= heightCount) return {height - 1, false};
  return {height + 1, true};
}

bool CandleAnswerAccepted(const std::vector<int>& a) {
  // Comes first because a[0] to a[3] are read below.
  if (a.size() < static_cast<size_t>(kMinCandles)) return false;
  if (a[0] == a[1] && a[1] == a[2]) return false;
  bool restSame = std::all_of(a.begin() + 4, a.end(), [&](int v) { return v == a[3]; });
  return !restSame;
}

std::vector<int> CompactPlate(const std::vector<int>& slots) {
  std::vector<int> out(slots.size(), -1);
  size_t k = 0;
  for (int v : slots)
    if (v != -1) out[k++] = v;
  return out;
}

int FirstEmptyPlate(const std::vector<int>& slots) {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == -1) return static_cast<int>(i);
  return -1;
}

// With zeroHeight 10, fullHeight 2 and fullAlpha 0.8, height 6 gives 4 / 8 * 0.8 = 0.4. Equal
// limits never reach the division, as one of the two tests returns first.
float ShadowAlpha(float h, float zeroHeight, float fullHeight, float fullAlpha) {
  if (h >= zeroHeight) return 0;
  if (h <= fullHeight) return fullAlpha;
  return (zeroHeight - h) / (zeroHeight - fullHeight) * fullAlpha;
}

}  // namespace apart
