/*
 * Checks the path from song text to rendered samples. ParseNoteName and ParseNoteLength are tested
 * alone, ParseSong is checked for where notes land in beats, and MakeMusic for the length, pitch
 * and loudness of the clip it returns. The Parse helper expects text without errors, so tests of
 * faulty songs call ParseSong or MakeMusic directly. The expected error lines count from 1 within
 * the inline song text, so adding a line to a song shifts them. A failed song must still return a
 * clip with samples in it.
 */
#include "engine/media/music.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rt {
namespace {

// Looks at the half-open range [from, to) and stops early at the end of the samples, so a range
// past the end is allowed. An empty or silent range gives 0, which the loop test uses to prove
// silence. Samples are widened to int, where -32768 has a magnitude.
int PeakIn(const std::vector<int16_t>& s, size_t from, size_t to) {
  int p = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
  return p;
}

// Uses EXPECT because gtest's ASSERT macros only work in functions returning void. After a parse
// error the calling test therefore goes on with whatever was parsed.
SongParse Parse(const std::string& text) {
  SongParse p = ParseSong(text, "music/t.song");
  EXPECT_TRUE(p.errors.empty()) << FormatErrors(p.errors);
  return p;
}

TEST(Music, ReadsNoteNames) {
  struct Case {
    const char* name;
    std::optional<int> midi;
  };
  // The number is (octave + 1) * 12 plus the semitone within the octave, so C4 is 5 * 12 = 60. Cb4
  // falls below its own octave to 59, the same as B3, and a lower-case letter is accepted. C9
  // would be 120 and must be refused, as must a missing octave or a double sharp.
  const Case cases[] = {{"C4", 60},  {"A4", 69},          {"C#4", 61},         {"Db4", 61},
                        {"b3", 59},  {"C0", 12},          {"B8", 119},         {"Cb4", 59},
                        {"H4", {}},  {"C9", {}},          {"C", {}},           {"C##4", {}},
                        {"4C", {}},  {"Cx4", {}}};
  for (const Case& c : cases) EXPECT_EQ(ParseNoteName(c.name), c.midi) << c.name;
  // Note 69 is the 440 Hz reference and twelve semitones double the frequency, so 81 gives 880.
  // Note 60 is nine semitones below: 440 * 2^(-9/12) = 261.626.
  EXPECT_DOUBLE_EQ(MidiToFrequency(69), 440);
  EXPECT_NEAR(MidiToFrequency(60), 261.626, 1e-3);
  EXPECT_NEAR(MidiToFrequency(81), 880, 1e-9);
}

TEST(Music, ReadsNoteLengths) {
  struct Case {
    const char* text;
    std::optional<double> beats;
  };
  // A length n lasts 4 / n beats, so "12" is a third of a beat. The first dot adds half the length
  // and the second a quarter: "2.." is 2 + 1 + 0.5 = 3.5. A plus sign joins lengths, so "2+8" is 2
  // + 0.5. Zero, 65, a third dot and a plus with nothing on one side are refused.
  const Case cases[] = {{"4", 1},     {"1", 4},      {"8", 0.5},   {"16", 0.25}, {"4.", 1.5}, {"2..", 3.5},
                        {"12", 1.0 / 3}, {"2+8", 2.5}, {"4+4+4", 3}, {"0", {}},    {"65", {}},  {"4...", {}},
                        {"", {}},    {"4+", {}},    {"+4", {}},   {"q", {}}};
  for (const Case& c : cases) {
    auto got = ParseNoteLength(c.text);
    // Stops before the dereferences below: once both sides agree, a value in got means c.beats
    // holds one too.
    ASSERT_EQ(got.has_value(), c.beats.has_value()) << c.text;
    if (got) {
      EXPECT_NEAR(*got, *c.beats, 1e-12) << c.text;
    }
  }
}

TEST(Music, LengthFollowsTheTempo) {
  struct Case {
    double tempo;
    double seconds;
  };
  // Two whole notes = 8 beats.
  for (Case c : {Case{120, 4}, Case{60, 8}, Case{240, 2}}) {
    // At tempo 120 the 8 beats last 8 * 60 / 120 = 4 seconds. The closing rest counts towards the
    // length, and since the song loops without a loop line, no release tail is added to the sample
    // count.
    SoundLoad s = MakeMusic(fmt::format("tempo {}\nvoice a square\na: C4 1 R 1\n", c.tempo), "t.song");
    ASSERT_TRUE(s.Ok()) << FormatErrors(s.errors);
    EXPECT_EQ(s.clip.samples.size(), static_cast<size_t>(c.seconds * kSampleRate)) << c.tempo;
    EXPECT_TRUE(s.clip.loop);
  }
  // Without a tempo line the song runs at 120.
  EXPECT_DOUBLE_EQ(Parse("voice a square\na: C4 4\n").song.Seconds(), 0.5);
}

TEST(Music, NotesFollowOneAnotherAcrossLinesAndRepeats) {
  SongParse p = Parse("voice a square\nvoice b triangle\n"
                      "a: C4 4 | [ D4 8 [ E4 16 ]x2 ]x3\n"
                      "a: R 2\n"
                      "b: C3 1\n");
  const SongVoice* a = p.song.FindVoice("a");
  ASSERT_TRUE(a);
  // One C4, three passes of D4 E4 E4, and the rest make 11 entries. The inner repeat is expanded
  // inside each outer pass, and the bar sign adds no entry.
  ASSERT_EQ(a->notes.size(), 1u + 3 * 3 + 1);
  EXPECT_EQ(a->notes[1].midi, 62);
  EXPECT_EQ(a->notes[2].midi, 64);
  EXPECT_DOUBLE_EQ(a->notes[4].beat, 2.0);  // C4 (1) + D4 (.5) + two E4 (.25 each)
  EXPECT_EQ(a->notes.back().midi, -1);
  EXPECT_EQ(a->notes.back().line, 4);
  // C4 gives 1 beat, each outer pass 0.5 + 2 * 0.25 = 1, and the half rest 2, so 6 in all. Voice b
  // has only 4 beats, so the song takes its length from a.
  EXPECT_DOUBLE_EQ(a->Beats(), 1 + 3 * 1.0 + 2);
  EXPECT_DOUBLE_EQ(p.song.Beats(), 6);  // the longest voice
}

TEST(Music, SharpsAreNotComments) {
  // The # inside C#4 and F#4 follows a letter directly and stays part of the note, while a # after
  // a space starts a comment. Cutting lines at the first # would lose both notes.
  SongParse p = Parse("voice a square  # the tune\na: C#4 4 F#4 8 # a comment\n");
  const SongVoice& a = p.song.voices.at(0);
  ASSERT_EQ(a.notes.size(), 2u);
  EXPECT_EQ(a.notes[0].midi, 61);
  EXPECT_EQ(a.notes[1].midi, 66);
}

TEST(Music, ReadsVoiceOptionsAndSongSettings) {
  // Most voice options take one value, but vibrato takes two, the rate and then the depth. The
  // numbers are compared exactly because the same decimal text should give the same double on both
  // sides.
  SongParse p = Parse("tempo 90\nvolume 0.5\nloop off\n"
                      "voice lead square volume 0.7 duty 0.25 attack 0.02 release 0.3 gate 0.5 vibrato 6 0.2 slide -12\n");
  EXPECT_EQ(p.song.tempo, 90);
  EXPECT_EQ(p.song.volume, 0.5);
  EXPECT_FALSE(p.song.loop);
  const SongVoice& v = p.song.voices.at(0);
  EXPECT_EQ(v.wave, Waveform::Square);
  EXPECT_EQ(v.volume, 0.7);
  EXPECT_EQ(v.duty, 0.25);
  EXPECT_EQ(v.attack, 0.02);
  EXPECT_EQ(v.release, 0.3);
  EXPECT_EQ(v.gate, 0.5);
  EXPECT_EQ(v.vibratoRate, 6);
  EXPECT_EQ(v.vibratoDepth, 0.2);
  EXPECT_EQ(v.slide, -12);
}

TEST(Music, NotesHaveTheirPitch) {
  // A4 for one second (a whole note at 240): 440 cycles, two crossings each.
  SoundLoad s = MakeMusic("tempo 240\nvoice a sine volume 1 gate 1 release 0\na: A4 1\n", "t.song");
  ASSERT_TRUE(s.Ok());
  int crossings = 0;
  for (size_t i = 1; i < s.clip.samples.size(); ++i)
    if ((s.clip.samples[i - 1] < 0) != (s.clip.samples[i] < 0)) ++crossings;
  EXPECT_NEAR(crossings, 880, 3);
}

TEST(Music, LoopWrapsTheLastTailOntoTheStart) {
  // At 120 the rest fills 0 to 0.5 s, C5 sounds from 0.5 to 1.0 s, and its release runs on to 1.2
  // s. Because the song opens with a rest, sound at the start of the looped clip can only be the
  // wrapped tail. The loop line comes after the notes and must still take effect.
  const char* body = "tempo 120\nvoice a square release 0.2 gate 1\na: R 4 C5 4\n";
  SoundLoad looped = MakeMusic(std::string(body) + "loop on\n", "t.song");
  SoundLoad once = MakeMusic(std::string(body) + "loop off\n", "t.song");
  ASSERT_TRUE(looped.Ok() && once.Ok());
  EXPECT_EQ(looped.clip.samples.size(), static_cast<size_t>(kSampleRate));  // exactly two beats
  EXPECT_GT(PeakIn(looped.clip.samples, 0, 2205), 500);  // the release rings into the next pass
  EXPECT_EQ(once.clip.samples.size(), static_cast<size_t>(1.2 * kSampleRate));  // the tail is kept instead
  // 22050 samples are the half second of the opening rest, which stays fully silent when nothing
  // wraps.
  EXPECT_EQ(PeakIn(once.clip.samples, 0, 22050), 0);
  EXPECT_FALSE(once.clip.loop);
}

TEST(Music, SameFileGivesTheSameSamples) {
  const char* text = "voice n noise volume 0.5\nvoice s saw\nn: C6 8 C7 8 C6 8\ns: E4 4 G4 4\n";
  SoundLoad a = MakeMusic(text, "t.song");
  SoundLoad b = MakeMusic(text, "t.song");
  ASSERT_TRUE(a.Ok());
  // Voice n uses noise, so equal samples show that rendering does not draw on a random state that
  // differs between calls. The peak check below keeps two silent clips from passing.
  EXPECT_EQ(a.clip.samples, b.clip.samples);
  EXPECT_GT(PeakIn(a.clip.samples, 0, a.clip.samples.size()), 1000);
}

TEST(Music, ReportsErrorsWithLinesAndKeepsTheRest) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"voice a square\na: C4 4 H4 4 D4 4\n", 2, "bad pitch 'H4'"},
      {"voice a square\na: C4 4 D4 five\n", 2, "bad length 'five' after 'D4'"},
      {"voice a square\na: C4 4 D4\n", 2, "note 'D4' has no length"},
      {"voice a square\nb: C4 4\n", 2, "notes for undeclared voice 'b'"},
      {"voice a square loudness 3\n", 1, "unknown option 'loudness'"},
      {"voice a square volume 2\n", 1, "volume must be a number 0..1, got '2'"},
      {"voice a square duty\n", 1, "option 'duty' needs 1 value"},
      {"voice a organ\n", 1, "unknown wave 'organ'"},
      {"voice a square\nvoice a sine\n", 2, "voice 'a' declared twice"},
      {"voice a\n", 1, "voice needs"},
      {"tempo fast\nvoice a square\n", 1, "tempo needs one number"},
      {"tempo 1000\nvoice a square\n", 1, "20..400"},
      {"tempo 100\ntempo 110\nvoice a square\n", 2, "tempo set twice"},
      {"loop maybe\nvoice a square\n", 1, "loop needs 'on' or 'off'"},
      {"speed 3\nvoice a square\n", 1, "unknown statement 'speed'"},
      {"voice a square\n\na: [ C4 4\n", 3, "'[' without a closing ']xN'"},
      {"voice a square\na: C4 4 ]x2\n", 2, "']x2' without an opening '['"},
      {"voice a square\na: [ C4 4 ]x0\n", 2, "bad repeat ']x0'"},
      {"# nothing\n", 0, "no voices defined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SoundLoad s = MakeMusic(c.text, "music/bad.song");
    ASSERT_EQ(s.errors.size(), 1u) << FormatErrors(s.errors);
    EXPECT_EQ(s.errors[0].file, "music/bad.song");
    EXPECT_EQ(s.errors[0].line, c.line);
    EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos) << s.errors[0].message;
    // Even with no usable voice, as in the unknown wave case, the caller gets a clip that is not
    // empty.
    EXPECT_FALSE(s.clip.samples.empty());
  }
  // The good notes around a bad one still play, in their places.
  SongParse p = ParseSong("voice a square\na: C4 4 H4 4 D4 4\n", "t.song");
  // The refused H4 is dropped together with its length. D4 therefore starts at beat 1, straight
  // after C4, and not at beat 2.
  ASSERT_EQ(p.song.voices[0].notes.size(), 2u);
  EXPECT_DOUBLE_EQ(p.song.voices[0].notes[1].beat, 1);
}

TEST(Music, RefusesToRenderAnAbsurdlyLongSong) {
  // The repeats make 64 * 64 * 4 = 16384 whole notes, or 65536 beats. At 3 seconds a beat that is
  // 196608 seconds, over 54 hours. The song is refused with one error and a clip shorter than a
  // second comes back.
  SoundLoad s = MakeMusic("tempo 20\nvoice a square\na: [ [ [ C4 1 ]x64 ]x64 ]x4\n", "long.song");
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_NE(s.errors[0].message.find("nothing rendered"), std::string::npos);
  EXPECT_LT(s.clip.samples.size(), static_cast<size_t>(kSampleRate));

  // Nested repeats are stopped while they expand, before they fill memory.
  SoundLoad many = MakeMusic("voice a square\na: [ [ [ [ C4 64 ]x64 ]x64 ]x64 ]x64\n", "many.song");
  ASSERT_EQ(many.errors.size(), 1u);
  EXPECT_NE(many.errors[0].message.find("repeats make more than"), std::string::npos);
}

TEST(Music, MissingFileIsAnError) {
  SoundLoad s = LoadMusic("music/none.song");
  ASSERT_EQ(s.errors.size(), 1u);
  // The message shows only the path, with no line number, as there is no line to point at.
  EXPECT_EQ(s.errors[0].ToString(), "music/none.song: file not found");
  EXPECT_FALSE(s.clip.samples.empty());
}

}  // namespace
}  // namespace rt
