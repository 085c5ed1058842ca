/*
 * Checks sound effects from key = value text to samples and on to a WAV image. MakeSfx returns a
 * playable clip plus errors, ParseSfx shows the layer settings behind it, and SfxLayer's envelope
 * and frequency curves are also tested directly at chosen times. Pitch in a rendered clip is
 * judged by counting zero crossings, and loudness by the highest sample. Faulty text must still
 * give a clip that is not empty, with its errors listed.
 */
#include "engine/media/sfx.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rt {
namespace {

// Counts sign changes between neighbours inside [from, to), with zero treated as positive, so a
// silent stretch adds none. A steady tone gives about two per cycle.
int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to && i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

int Peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// Expects clean text, so tests of faulty input call MakeSfx themselves.
SoundLoad Make(const std::string& text) {
  SoundLoad s = MakeSfx(text, "sounds/t.sfx");
  EXPECT_TRUE(s.Ok()) << FormatErrors(s.errors);
  return s;
}

TEST(Sfx, SameFileGivesTheSameSamples) {
  const std::string text = "wave = noise\nfreq = 800\nfreq_end = 200\nsustain = 0.1\nseed = 3\n"
                           "[layer]\nwave = square\narp = 0 4 7\nvibrato_rate = 8\nvibrato_depth = 0.5\n";
  SoundLoad a = Make(text);
  SoundLoad b = Make(text);
  EXPECT_EQ(a.clip.samples, b.clip.samples);
  EXPECT_GT(Peak(a.clip.samples), 1000);

  // These two texts differ only in the seed, so a difference in the samples can come from nothing
  // else.
  SoundLoad other = Make("wave = noise\nfreq = 800\nfreq_end = 200\nsustain = 0.1\nseed = 4\n");
  SoundLoad same = Make("wave = noise\nfreq = 800\nfreq_end = 200\nsustain = 0.1\nseed = 3\n");
  EXPECT_NE(other.clip.samples, same.clip.samples);  // the seed picks the noise
}

TEST(Sfx, LengthIsTheEnvelopeAndTheLongestLayer) {
  SoundLoad one = Make("attack = 0.01\nsustain = 0.05\ndecay = 0.04\n");
  // 0.01 + 0.05 + 0.04 is 0.1 s, which is 4410 samples at 44100 a second.
  EXPECT_EQ(one.clip.samples.size(), 4410u);
  EXPECT_EQ(one.clip.sampleRate, kSampleRate);
  EXPECT_FLOAT_EQ(one.clip.Duration(), 0.1f);
  EXPECT_EQ(one.clip.name, "t");
  EXPECT_FALSE(one.clip.loop);

  // The first layer ends at 0.1 s, sample 4410. The second starts after its delay at 0.2 s, sample
  // 8820, and lasts 0.1 s, so the clip is 0.3 s long. The loop below leaves ten samples free at
  // each edge of the gap.
  SoundLoad two = Make("sustain = 0.1\ndecay = 0\nattack = 0\n[layer]\ndelay = 0.2\nattack = 0\nsustain = 0.05\ndecay = 0.05\n");
  EXPECT_EQ(two.clip.samples.size(), static_cast<size_t>(0.3 * kSampleRate));
  // The gap between the layers is silent.
  for (size_t i = 4410 + 10; i < 8820 - 10; ++i) ASSERT_EQ(two.clip.samples[i], 0) << i;
}

TEST(Sfx, EnvelopeRisesHoldsAndFalls) {
  SfxLayer l;
  l.attack = 0.1;
  l.sustain = 0.2;
  l.decay = 0.4;
  EXPECT_DOUBLE_EQ(l.EnvelopeAt(0), 0);
  // The attack is half done at 0.05 of 0.1 s. The level holds at 1 from 0.1 to 0.3 s, then falls
  // to 0 at 0.7 s, so 0.5 s is halfway down. Times past the end give 0.
  EXPECT_DOUBLE_EQ(l.EnvelopeAt(0.05), 0.5);
  EXPECT_DOUBLE_EQ(l.EnvelopeAt(0.2), 1);
  EXPECT_NEAR(l.EnvelopeAt(0.5), 0.5, 1e-9);
  EXPECT_NEAR(l.EnvelopeAt(0.7), 0, 1e-9);
  EXPECT_DOUBLE_EQ(l.EnvelopeAt(0.8), 0);

  // The clip follows it: quiet at both ends, full in the middle.
  SoundLoad s = Make("wave = square\nattack = 0.1\nsustain = 0.1\ndecay = 0.1\nvolume = 1\n");
  const auto& v = s.clip.samples;
  // Ten samples into an attack of 4410 the level is about 10 / 4410 of 32767, or 74, well below
  // 400. Samples 4410 to 8820 are the hold, where the square must be near full scale.
  EXPECT_LT(std::abs(v[10]), 400);
  EXPECT_LT(std::abs(v[v.size() - 10]), 400);
  EXPECT_GT(Peak({v.begin() + 4410, v.begin() + 8820}), 30000);
}

TEST(Sfx, SlideMovesThePitchTheRightWay) {
  struct Case {
    const char* slide;
    double from, to;
  };
  const Case cases[] = {{"exp", 200, 2000}, {"exp", 2000, 200}, {"linear", 300, 1200}, {"linear", 1200, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slide << " " << c.from << " -> " << c.to);
    SoundLoad s = Make(fmt::format("wave = sine\nfreq = {}\nfreq_end = {}\nslide = {}\nattack = 0\nsustain = 0.5\n"
                                   "decay = 0\nvolume = 1\n",
                                   c.from, c.to, c.slide));
    size_t half = s.clip.samples.size() / 2;
    int first = ZeroCrossings(s.clip.samples, 0, half);
    int second = ZeroCrossings(s.clip.samples, half, s.clip.samples.size());
    if (c.to > c.from) {
      // The factor 1.5 suits the gentlest case. A linear slide from 300 to 1200 averages 525 Hz in
      // the first half and 975 Hz in the second, a ratio of about 1.86.
      EXPECT_GT(second, first * 1.5);
    } else {
      EXPECT_LT(second * 1.5, first);
    }
  }
}

TEST(Sfx, SteadyToneHasItsFrequency) {
  SoundLoad s = Make("wave = sine\nfreq = 441\nattack = 0\nsustain = 1\ndecay = 0\n");
  // Two crossings per cycle.
  EXPECT_NEAR(ZeroCrossings(s.clip.samples, 0, s.clip.samples.size()), 882, 2);
}

TEST(Sfx, ExponentialSlideIsEvenInPitchAndArpeggioSteps) {
  SfxLayer l;
  l.attack = 0;
  l.sustain = 1;
  l.decay = 0;
  l.freq = 100;
  l.freqEnd = 400;
  // The exponential slide multiplies evenly: 100 * (400 / 100)^0.5 = 200. The linear one below
  // takes the plain middle, 250.
  EXPECT_NEAR(l.FrequencyAt(0.5), 200, 1e-9);  // halfway in time is halfway in octaves
  l.slide = SlideCurve::Linear;
  EXPECT_NEAR(l.FrequencyAt(0.5), 250, 1e-9);

  SfxLayer a;
  a.sustain = 1;
  a.arp = {0, 12};
  a.arpStep = 0.1;
  // With steps of 0.1 s, 0.05 falls in step 0 and 0.15 in step 1, where 12 semitones double the
  // default 440 to 880. At 0.25 the list starts again from its first entry.
  EXPECT_NEAR(a.FrequencyAt(0.05), 440, 1e-9);
  EXPECT_NEAR(a.FrequencyAt(0.15), 880, 1e-9);
  EXPECT_NEAR(a.FrequencyAt(0.25), 440, 1e-9);
}

TEST(Sfx, EveryWaveSoundsWithinItsVolume) {
  for (const char* wave : {"square", "triangle", "saw", "sine", "noise"}) {
    SCOPED_TRACE(wave);
    SoundLoad s = Make(fmt::format("wave = {}\nvolume = 0.5\nfreq = 330\nsustain = 0.2\n", wave));
    int peak = Peak(s.clip.samples);
    EXPECT_GT(peak, 8000);
    // The limit is 0.5 * 32767 * 1.1, about 18022, so a wave that ignored its volume would fail.
    EXPECT_LE(peak, 0.5 * 32767 * 1.1);  // a little band-limiting overshoot at most
  }
}

TEST(Sfx, ReportsBadParametersWithLineAndKey) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"wave = square\npitch = 3\n", 2, "unknown key 'pitch'"},
      {"freq = fast\n", 1, "freq: expected a number, got 'fast'"},
      {"freq = 440hz\n", 1, "freq: expected a number"},
      {"volume = 1.5\n", 1, "volume: 1.5 is out of range 0..1"},
      {"attack = -0.1\n", 1, "attack: -0.1 is out of range"},
      {"duty = 1\n", 1, "duty: 1 is out of range 0.01..0.99"},
      {"wave = pulse\n", 1, "wave: unknown 'pulse'"},
      {"slide = curvy\n", 1, "slide: unknown 'curvy'"},
      {"freq = 200\nfreq = 300\n", 2, "freq: set twice"},
      {"# ok\nwave square\n", 2, "expected 'key = value'"},
      {"attack = 0\nsustain = 0\ndecay = 0\n", 1, "layer has no length"},
      {"freq = 200\n[lair]\n", 2, "bad section '[lair]'"},
      {"arp = 0 x 7\n", 1, "arp: 'x' is not a semitone step"},
      {"seed = -2\n", 1, "seed: expected a whole number"},
      {"freq = 200\n[layer]\n\n", 2, "layer sets no keys"},
      {"", 0, "no sound defined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SoundLoad s = MakeSfx(c.text, "sounds/bad.sfx");
    ASSERT_EQ(s.errors.size(), 1u) << FormatErrors(s.errors);
    EXPECT_EQ(s.errors[0].file, "sounds/bad.sfx");
    EXPECT_EQ(s.errors[0].line, c.line);
    EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos) << s.errors[0].message;
    EXPECT_FALSE(s.clip.samples.empty());  // still something the audio module can play
  }
}

TEST(Sfx, CommentsMayEndALine) {
  SfxParse p = ParseSfx("# a click\nfreq = 200  # low\n[layer]   # second\nwave = sine #\n", "c.sfx");
  ASSERT_TRUE(p.errors.empty()) << FormatErrors(p.errors);
  // Keys before the first [layer] line form a layer of their own, so one header gives two layers.
  ASSERT_EQ(p.params.layers.size(), 2u);
  EXPECT_EQ(p.params.layers[0].freq, 200);
  EXPECT_EQ(p.params.layers[1].wave, Waveform::Sine);
}

TEST(Sfx, BadValueKeepsTheDefaultAndTheRestStillSounds) {
  SoundLoad s = MakeSfx("wave = sine\nfreq = loud\nsustain = 0.2\n", "a.sfx");
  ASSERT_EQ(s.errors.size(), 1u);
  // MakeSfx hands back only the clip and its errors, so the text is parsed again to see the
  // settings. The refused freq stays at its default of 440 and sustain is still read.
  SfxParse p = ParseSfx("wave = sine\nfreq = loud\nsustain = 0.2\n", "a.sfx");
  ASSERT_EQ(p.params.layers.size(), 1u);
  EXPECT_EQ(p.params.layers[0].freq, 440);
  EXPECT_EQ(p.params.layers[0].sustain, 0.2);
  EXPECT_GT(Peak(s.clip.samples), 1000);
}

TEST(Sfx, MissingFileIsAnError) {
  SoundLoad s = LoadSfx("sounds/none.sfx");
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.errors[0].ToString(), "sounds/none.sfx: file not found");
  // The clip is named after the file even though it could not be read.
  EXPECT_EQ(s.clip.name, "none");
}

TEST(Sfx, WavImageHasHeaderAndData) {
  SoundLoad s = Make("sustain = 0.01\nattack = 0\ndecay = 0\n");
  std::string wav = EncodeWav(s.clip);
  // The header takes 44 bytes and each 16-bit sample two: 0.01 s is 441 samples, so 44 + 882 = 926
  // bytes. The data tag sits at byte 36, followed by its four-byte size.
  EXPECT_EQ(wav.size(), 44 + s.clip.samples.size() * 2);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav.substr(36, 4), "data");
}

}  // namespace
}  // namespace rt
