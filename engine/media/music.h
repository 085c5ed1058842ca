#pragma once
// Music from note data (".song" files), rendered at load to a looping clip.
//
// File format (UTF-8 text, one statement per line; a line starting with '#',
// or the end of a line from a " # " on, is a comment; sharps like C#4 are not):
//
//   # demo.song
//   tempo 112                  # quarter notes per minute, 20..400 (default 120)
//   volume 0.8                 # master volume 0..1 (default 0.8)
//   loop on                    # on (default) | off
//
//   voice lead square volume 0.3 duty 0.25 vibrato 5 0.1
//   voice bass triangle volume 0.5 gate 0.95
//   voice kick sine volume 0.6 slide -24 release 0.05
//
//   lead: E5 8 G5 8 | A5 4. R 8 C6 8+2
//   lead: [ C5 16 D5 16 ]x4
//   bass: A2 2 E2 2
//
// `voice <name> <wave> [option value]...` declares a voice; wave is square,
// triangle, saw, sine or noise. Options (defaults in brackets):
//   volume V     0..1 [0.3]
//   duty D       square high fraction 0.01..0.99 [0.5]
//   attack S     seconds of rise at each note [0.005]
//   release S    seconds of fall after the note lets go [0.06]
//   gate G       part of each note's length that is held, 0.05..1 [0.9]
//   vibrato R D  rate in Hz, depth in semitones [none]
//   slide N      semitones the pitch moves over each held note [0]; a
//                falling sine slide makes a kick drum
//
// `<voice>: notes...` appends notes to a declared voice; a voice may have any
// number of such lines. A note is a pitch and a length:
//   pitch   C4 (middle C), C#4, Db4, ... B8; letter, optional # or b, octave
//           0..8. R is a rest.
//   length  n = 1/n of a whole note: 1 whole, 2 half, 4 quarter (one beat),
//           8 eighth, 16, 32; 3, 6 and 12 give triplets. A '.' adds half
//           ("4." = 1.5 beats), '..' three quarters; '+' ties lengths
//           ("2+8" = 2.5 beats).
//   `|` is a bar line, for reading only. `[ ... ]xN` repeats the notes in
//   between N times (1..64); groups nest and stay within one line, and the
//   brackets stand apart from the notes as their own words.
//
// The song is as long as its longest voice (shorter voices fall silent). A
// looping song wraps the release tails of its last notes onto the start, so
// the loop has no gap or click. Noise notes are seeded by voice and note
// number: the same file always renders the same samples.
//
// Errors (bad pitch or length, unknown voice or option, notes for an
// undeclared voice, unmatched brackets, bad tempo) name file and line; bad
// notes are skipped and the rest still plays.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/media_error.h"
#include "engine/media/oscillator.h"
#include "engine/media/pcm_clip.h"

namespace rt {

struct SongNote {
  int midi = -1;       // MIDI note number (C4 = 60); -1 for a rest
  double beat = 0;     // start, in quarter notes from the song start
  double beats = 1;    // length in quarter notes
  int line = 0;
};

struct SongVoice {
  std::string name;
  Waveform wave = Waveform::Square;
  double volume = 0.3;
  double duty = 0.5;
  double attack = 0.005;
  double release = 0.06;
  double gate = 0.9;
  double vibratoRate = 0;
  double vibratoDepth = 0;  // semitones
  double slide = 0;         // semitones over each held note
  std::vector<SongNote> notes;
  int line = 0;

  double Beats() const { return notes.empty() ? 0 : notes.back().beat + notes.back().beats; }
};

struct Song {
  double tempo = 120;  // quarter notes per minute
  double volume = 0.8;
  bool loop = true;
  std::vector<SongVoice> voices;

  double Beats() const;
  double Seconds() const { return Beats() * 60.0 / tempo; }
  const SongVoice* FindVoice(std::string_view name) const;
};

struct SongParse {
  Song song;
  MediaErrors errors;
};

// "C4" -> 60, "A4" -> 69, "Db5" -> 73; nullopt for anything else.
std::optional<int> ParseNoteName(std::string_view name);
// Equal temperament, A4 = 440 Hz.
double MidiToFrequency(int midi);
// "4" -> 1, "8." -> 0.75, "2+8" -> 2.5 (quarter notes); nullopt when bad.
std::optional<double> ParseNoteLength(std::string_view text);

SongParse ParseSong(std::string_view text, std::string_view file);
// Length: Song::Seconds() at the clip's rate (plus the last release tail
// when the song does not loop).
PcmClip RenderSong(const Song& song, std::string name = {});
// How many samples RenderSong makes, without rendering (a clip's length is
// known before its samples are).
size_t SongSampleCount(const Song& song);
SoundLoad MakeMusic(std::string_view text, std::string_view file);
// Reads `path` through rt::assets ("music/demo.song").
SoundLoad LoadMusic(const std::string& path);

}  // namespace rt
