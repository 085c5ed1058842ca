#pragma once
// The family house's small rules, kept free of scene objects so that each one
// is a table test: the cushion colour draw, knob and mirror steps, the hum's
// volume, the candle answer filter, the plate's compaction and the shadow fade.
#include <vector>

namespace rt {
class Random;
}

namespace apart {

// Nine cushions, every colour at least once, at most one colour three times and
// at most one colour once (so the code never gives itself away).
constexpr int kCushionCount = 9;
// With more colours nine cushions cannot meet the rule above.
constexpr int kMaxCushionColours = 5;

std::vector<int> CountColours(const std::vector<int>& colours, int colourCount);
bool CushionCountsAccepted(const std::vector<int>& counts);
// Draws until accepted; colourCount must be 1..kMaxCushionColours.
std::vector<int> DrawCushionColours(rt::Random& random, int colourCount);

// A knob runs 0..lights, then back to 0 (off).
int NextKnobLevel(int level, int lightCount);
// The hum's volume entry for the knobs' code slots (-1 = off); -1 when all are off.
int HumLevelIndex(const std::vector<int>& slots);

// A mirror runs down first, reversing at 0 and at the top.
struct MirrorStep {
  int height;
  bool goingUp;
};
MirrorStep NextMirrorHeight(int height, bool goingUp, int heightCount);

// A speed-run candle answer is refused when the first three are one height, or
// when every candle from the fifth on matches the fourth.
bool CandleAnswerAccepted(const std::vector<int>& answer);
constexpr int kMinCandles = 5;

// The plate after a food was taken: kept foods move down in order, -1 after.
std::vector<int> CompactPlate(const std::vector<int>& slots);
int FirstEmptyPlate(const std::vector<int>& slots);

// Shadow opacity at height h: 0 at or above zeroHeight, fullAlpha at or below
// fullHeight, a straight fade between.
float ShadowAlpha(float h, float zeroHeight, float fullHeight, float fullAlpha);

}  // namespace apart
