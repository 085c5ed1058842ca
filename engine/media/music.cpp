/*
 * Turns song text into PCM samples in two stages. A parser object walks the lines, checks the
 * settings and expands repeat groups into per-voice notes placed in beats. The renderer then
 * converts beats to samples at the song's tempo and adds the sounding notes into one float mix,
 * which is scaled and quantised at the end. Errors are gathered along the way, so a damaged song
 * still gives a clip. A voice has to be declared before its note lines, while the tempo may come
 * later, since beats become seconds after parsing.
 */
#include "engine/media/music.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/files.h"
#include "engine/media/text_lines.h"

namespace rt {

namespace {

constexpr int kMaxRepeat = 64;
// The note line itself is depth 0, so eight brackets may be open at once and the ninth is refused.
constexpr int kMaxDepth = 8;
// Longer than any game track; stops a typo like "x64" nested thrice from
// rendering an hour of audio.
constexpr double kMaxSongSeconds = 300;
// Repeats multiply; this stops nested groups from eating all memory first.
constexpr size_t kMaxNotesPerVoice = 50000;

// The member pointer lets one loop check and store the options that take a single value; vibrato
// takes two and is handled apart.
struct OptionRule {
  const char* key;
  double SongVoice::*field;
  double min, max;
};

// Both bounds are inclusive. The lower bound of gate keeps a note's held time above zero, which
// RenderSong divides by.
const OptionRule kOptions[] = {
    {"volume", &SongVoice::volume, 0, 1},       {"duty", &SongVoice::duty, 0.01, 0.99},
    {"attack", &SongVoice::attack, 0, 2},       {"release", &SongVoice::release, 0, 4},
    {"gate", &SongVoice::gate, 0.05, 1},        {"slide", &SongVoice::slide, -48, 48},
};

// Holds the state of one parse. Run moves the result out, so an instance serves a single text.
class SongParser {
 public:
  explicit SongParser(std::string_view file) : file_(file) {}

  SongParse Run(std::string_view text) {
    for (const media_text::Line& line : media_text::SplitLines(text)) Feed(line);
    if (out_.song.voices.empty() && out_.errors.empty()) Error(0, "no voices defined");
    // Checked after the last line because the tempo may follow the notes. At tempo 120 a beat
    // lasts 0.5 s, so anything over 600 beats is refused; with its notes cleared the song renders
    // as a blink of silence.
    if (out_.song.Seconds() > kMaxSongSeconds) {
      Error(0, fmt::format("song is {:.0f} s long, more than {:.0f} s; nothing rendered", out_.song.Seconds(),
                           kMaxSongSeconds));
      for (SongVoice& v : out_.song.voices) v.notes.clear();
    }
    return std::move(out_);
  }

 private:
  void Error(int line, std::string m) { out_.errors.push_back({file_, line, std::move(m)}); }

  // The pointer leads into the voices vector and holds until another voice is declared.
  SongVoice* Voice(std::string_view name) {
    for (SongVoice& v : out_.song.voices)
      if (v.name == name) return &v;
    return nullptr;
  }

  void Feed(const media_text::Line& line) {
    std::string_view t = media_text::StripComment(line.text);
    if (media_text::IsBlankOrComment(t)) return;
    size_t colon = t.find(':');
    auto words = media_text::SplitWords(t);
    // A colon with no blank before it marks a note line, as in "lead: E5 8". With a blank in
    // front, as in "lead : E5 8", the line is read as a statement instead.
    if (colon != std::string_view::npos && t.substr(0, colon).find_first_of(" \t") == std::string_view::npos) {
      Notes(line.number, t.substr(0, colon), t.substr(colon + 1));
      return;
    }
    std::string_view key = words[0];
    if (key == "tempo") {
      auto v = words.size() == 2 ? media_text::ParseNumber(words[1]) : std::nullopt;
      if (tempoSet_) return Error(line.number, "tempo set twice");
      // The lower bound also keeps the tempo above zero for the divisions that turn beats into
      // seconds. A rejected value leaves tempoSet_ false, so a later valid line still counts.
      if (!v || *v < 20 || *v > 400) return Error(line.number, "tempo needs one number of beats per minute, 20..400");
      out_.song.tempo = *v;
      tempoSet_ = true;
    } else if (key == "volume") {
      auto v = words.size() == 2 ? media_text::ParseNumber(words[1]) : std::nullopt;
      if (!v || *v < 0 || *v > 1) return Error(line.number, "volume needs one number 0..1");
      out_.song.volume = *v;
    } else if (key == "loop") {
      if (words.size() == 2 && words[1] == "on") out_.song.loop = true;
      else if (words.size() == 2 && words[1] == "off") out_.song.loop = false;
      else Error(line.number, "loop needs 'on' or 'off'");
    } else if (key == "voice") {
      VoiceStatement(line.number, words);
    } else {
      Error(line.number, fmt::format("unknown statement '{}'", key));
    }
  }

  // A bad wave or option leaves the default in place and the voice is still added, so its note
  // lines find it. Too few words or a repeated name drops the declaration.
  void VoiceStatement(int line, const std::vector<std::string_view>& w) {
    if (w.size() < 3) return Error(line, "voice needs: voice <name> <wave> [option value]...");
    if (Voice(w[1])) return Error(line, fmt::format("voice '{}' declared twice", w[1]));
    SongVoice v;
    v.name = std::string(w[1]);
    v.line = line;
    if (auto wave = ParseWaveform(w[2])) v.wave = *wave;
    else Error(line, fmt::format("voice '{}': unknown wave '{}' (square, triangle, saw, sine, noise)", v.name, w[2]));
    for (size_t i = 3; i < w.size();) {
      std::string_view opt = w[i];
      size_t need = opt == "vibrato" ? 2 : 1;
      // The values must lie inside the word list: with "gate" as the last word, i + 1 equals the
      // size and the option is reported. Nothing useful can follow, so the scan stops.
      if (i + need >= w.size()) {
        Error(line, fmt::format("voice '{}': option '{}' needs {} value{}", v.name, opt, need, need > 1 ? "s" : ""));
        break;
      }
      if (opt == "vibrato") {
        auto rate = media_text::ParseNumber(w[i + 1]);
        auto depth = media_text::ParseNumber(w[i + 2]);
        if (!rate || !depth || *rate < 0 || *rate > 100 || *depth < 0 || *depth > 24)
          Error(line, fmt::format("voice '{}': vibrato needs a rate 0..100 Hz and a depth 0..24 semitones", v.name));
        else
          v.vibratoRate = *rate, v.vibratoDepth = *depth;
        i += 3;
        continue;
      }
      const OptionRule* rule = nullptr;
      for (const OptionRule& r : kOptions)
        if (opt == r.key) rule = &r;
      if (!rule) {
        Error(line, fmt::format("voice '{}': unknown option '{}'", v.name, opt));
        // An unknown option is assumed to take one value, which puts the scan back on the next
        // option name.
        i += 2;
        continue;
      }
      auto value = media_text::ParseNumber(w[i + 1]);
      if (!value || *value < rule->min || *value > rule->max)
        Error(line, fmt::format("voice '{}': {} must be a number {}..{}, got '{}'", v.name, opt, rule->min, rule->max,
                                w[i + 1]));
      else
        v.*rule->field = *value;
      i += 2;
    }
    out_.song.voices.push_back(std::move(v));
  }

  // Expands tokens[i..] up to a closing bracket (or the end at depth 0) into
  // (pitch, length) pairs.
  bool Expand(int line, const std::vector<std::string_view>& tokens, size_t& i, int depth,
              std::vector<std::pair<int, double>>& out) {
    // The index is shared by reference through the recursion, so after an inner call it stands on
    // that group's closer. False means the bracket structure is broken and the caller gives up the
    // line; a bad note adds an error and the scan goes on.
    while (i < tokens.size()) {
      std::string_view tok = tokens[i];
      if (tok == "|") {
        ++i;
        continue;
      }
      if (tok == "[") {
        if (depth >= kMaxDepth) {
          Error(line, "repeat groups nested too deep");
          return false;
        }
        ++i;
        std::vector<std::pair<int, double>> inner;
        if (!Expand(line, tokens, i, depth + 1, inner)) return false;
        // The inner call also returns true when the tokens run out, so this tells an unclosed
        // group from a closed one.
        if (i >= tokens.size()) {
          Error(line, "'[' without a closing ']xN'");
          return false;
        }
        std::string_view close = tokens[i++];
        auto n = close.size() > 2 && close.substr(0, 2) == "]x" ? media_text::ParseInt(close.substr(2)) : std::nullopt;
        if (!n || *n < 1 || *n > kMaxRepeat) {
          Error(line, fmt::format("bad repeat '{}' (use ]x2 .. ]x{})", close, kMaxRepeat));
          return false;
        }
        // Counted before copying, so an oversized group is refused before memory grows: 1000 notes
        // with ]x64 would make 64000. This covers one group level; Notes checks the voice's total.
        if (out.size() + inner.size() * static_cast<size_t>(*n) > kMaxNotesPerVoice) {
          Error(line, fmt::format("repeats make more than {} notes", kMaxNotesPerVoice));
          return false;
        }
        for (int r = 0; r < *n; ++r) out.insert(out.end(), inner.begin(), inner.end());
        continue;
      }
      if (!tok.empty() && tok[0] == ']') {
        if (depth == 0) {
          Error(line, fmt::format("'{}' without an opening '['", tok));
          ++i;
          continue;
        }
        return true;  // the caller reads the closer
      }
      if (i + 1 >= tokens.size()) {
        Error(line, fmt::format("note '{}' has no length", tok));
        ++i;
        continue;
      }
      std::string_view lenTok = tokens[i + 1];
      std::optional<int> midi = (tok == "R" || tok == "r") ? std::optional<int>(-1) : ParseNoteName(tok);
      std::optional<double> len = ParseNoteLength(lenTok);
      // Pitch and length are judged separately, so one pair can give two errors. Both tokens are
      // skipped either way, which keeps the scan aligned on the next pitch.
      if (!midi) Error(line, fmt::format("bad pitch '{}' (C4, C#4, Db4 .. B8, or R)", tok));
      if (!len) Error(line, fmt::format("bad length '{}' after '{}' (4 = quarter, 8. = dotted eighth, 2+8 = tie)", lenTok, tok));
      if (midi && len) out.emplace_back(*midi, *len);
      i += 2;
    }
    return true;
  }

  // Expands into a local list first, so a broken group or an exceeded limit leaves the voice as it
  // was.
  void Notes(int line, std::string_view name, std::string_view rest) {
    SongVoice* v = Voice(name);
    if (!v) return Error(line, fmt::format("notes for undeclared voice '{}'", name));
    auto tokens = media_text::SplitWords(rest);
    size_t i = 0;
    std::vector<std::pair<int, double>> notes;
    if (!Expand(line, tokens, i, 0, notes)) return;  // an unmatched group drops the line, not the song
    if (v->notes.size() + notes.size() > kMaxNotesPerVoice)
      return Error(line, fmt::format("voice '{}' has more than {} notes", v->name, kMaxNotesPerVoice));
    // New notes continue where the voice ended. From beat 4, lengths 1 and 0.5 start at 4 and 5,
    // and the voice then ends at 5.5. Rests are stored too and move the position like notes.
    double beat = v->Beats();
    for (auto [midi, beats] : notes) {
      v->notes.push_back({midi, beat, beats, line});
      beat += beats;
    }
  }

  std::string file_;
  SongParse out_;
  bool tempoSet_ = false;
};

// Envelope of one note: attack, hold until the gate closes, release.
double NoteEnvelope(double t, double held, double attack, double release) {
  // Without an attack the note starts at full level, which also avoids dividing by zero.
  auto level = [&](double x) { return attack > 0 && x < attack ? x / attack : 1.0; };
  if (t < held) return level(t);
  // The release falls from the level actually reached. With attack 0.1 s and 0.05 s held, that is
  // 0.5, so a short note does not jump up to full level when it lets go.
  double from = level(held);
  if (release <= 0) return 0;
  double r = (t - held) / release;
  return r >= 1 ? 0 : from * (1 - r);
}

}  // namespace

std::optional<int> ParseNoteName(std::string_view name) {
  // Semitones above C. The table starts at A, yet A and B are 9 and 11 because octaves are counted
  // from C.
  static constexpr int kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  char letter = name[0];
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semi = kLetter[letter - 'A'];
  size_t i = 1;
  // The accidental may cross the octave: Cb4 gives 60 - 1 = 59 and B#4 gives 60 + 12 = 72. A 'b'
  // counts as a flat only in a three-character name.
  if (name[i] == '#') ++semi, ++i;
  else if (name[i] == 'b' && name.size() == 3) --semi, ++i;
  if (i != name.size() - 1) return std::nullopt;
  char oct = name[i];
  if (oct < '0' || oct > '8') return std::nullopt;
  // Octave 0 starts at 12, so even Cb0 gives 11 and no pitch can collide with -1, the mark for a
  // rest.
  return (oct - '0' + 1) * 12 + semi;
}

// Twelve semitones double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double MidiToFrequency(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

std::optional<double> ParseNoteLength(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double total = 0;
  while (!text.empty()) {
    size_t plus = text.find('+');
    // Without a '+' the position is npos, and substr then takes the whole remainder, so the last
    // part needs no special case.
    std::string_view part = text.substr(0, plus);
    text = plus == std::string_view::npos ? std::string_view{} : text.substr(plus + 1);
    if (plus != std::string_view::npos && text.empty()) return std::nullopt;  // "4+"
    int dots = 0;
    while (!part.empty() && part.back() == '.') part.remove_suffix(1), ++dots;
    auto n = media_text::ParseInt(part);
    if (!n || *n < 1 || *n > 64 || dots > 2) return std::nullopt;
    // A whole note is four beats, so "4..+16" adds 1 * 1.75 and 0.25 to make 2 beats.
    double beats = 4.0 / *n;
    total += beats * (dots == 0 ? 1.0 : dots == 1 ? 1.5 : 1.75);
  }
  return total;
}

double Song::Beats() const {
  double b = 0;
  for (const SongVoice& v : voices) b = std::max(b, v.Beats());
  return b;
}

const SongVoice* Song::FindVoice(std::string_view name) const {
  for (const SongVoice& v : voices)
    if (v.name == name) return &v;
  return nullptr;
}

// The start and count rounding has to match RenderSong, which sizes its mix from this result. If
// the two differed, the end of a song that does not loop could wrap onto its start.
size_t SongSampleCount(const Song& song) {
  const double rate = kSampleRate;
  const double secPerBeat = 60.0 / song.tempo;
  size_t length = static_cast<size_t>(std::lround(song.Seconds() * rate));
  // An empty song still hands out a blink of silence, so players need no special case.
  if (length == 0) length = static_cast<size_t>(rate / 100);
  // A loop keeps its exact musical length, since extra samples for the tail would put a gap before
  // the next pass.
  if (song.loop) return length;
  // A song that stops lets its last notes ring out past the end.
  for (const SongVoice& v : song.voices)
    for (const SongNote& n : v.notes) {
      if (n.midi < 0) continue;
      size_t start = static_cast<size_t>(std::lround(n.beat * secPerBeat * rate));
      // For four quarter notes at tempo 120 with default gate and release, the last starts at
      // 66150 and sounds for 0.51 s, or 22491 samples. It ends at 88641, which is 441 past the 2 s
      // of the song.
      size_t count = static_cast<size_t>(std::lround((n.beats * secPerBeat * v.gate + v.release) * rate));
      if (count > 0) length = std::max(length, start + count);
    }
  return length;
}

PcmClip RenderSong(const Song& song, std::string name) {
  PcmClip clip;
  clip.name = std::move(name);
  clip.loop = song.loop;
  const double rate = clip.sampleRate;
  const double secPerBeat = 60.0 / song.tempo;
  const size_t length = SongSampleCount(song);
  // Overlapping notes may sum past 1.0 here. The song volume is applied to the sum, and ToPcm16
  // clamps what is still too loud.
  std::vector<float> mix(length, 0.0f);
  for (size_t vi = 0; vi < song.voices.size(); ++vi) {
    const SongVoice& v = song.voices[vi];
    for (size_t ni = 0; ni < v.notes.size(); ++ni) {
      const SongNote& n = v.notes[ni];
      if (n.midi < 0) continue;
      // Computed from the beat and not from the end of the preceding note, so rounding errors do
      // not add up over the song.
      size_t start = static_cast<size_t>(std::lround(n.beat * secPerBeat * rate));
      double held = n.beats * secPerBeat * v.gate;
      size_t count = static_cast<size_t>(std::lround((held + v.release) * rate));
      double base = MidiToFrequency(n.midi);
      // The voice index fills the upper 32 bits and the note number the lower, which gives the
      // notes of a song different noise seeds.
      Oscillator osc(v.wave, v.duty, (static_cast<uint64_t>(vi) << 32) ^ (ni + 1));
      for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // The slide grows evenly over the held time and then stays put through the release. With
        // slide -24, halfway through the hold the offset is -12 and the frequency is half the
        // base.
        double semis = v.slide * std::min(t / held, 1.0);
        if (v.vibratoRate > 0) semis += v.vibratoDepth * std::sin(2.0 * 3.14159265358979323846 * v.vibratoRate * t);
        // Most notes hold their pitch: skip the per-sample exp2 (a large part of the render at load).
        float s = osc.Next(semis != 0 ? base * std::exp2(semis / 12.0) : base, rate);
        // A tail can be longer than a short loop, so the wrap takes a remainder: with 22050
        // samples, index 50000 lands on 5900.
        size_t at = start + i;
        if (at >= length) at %= length;  // a looping song's tail rings on into the next pass
        mix[at] += static_cast<float>(s * v.volume * NoteEnvelope(t, held, v.attack, v.release));
      }
    }
  }
  for (float& s : mix) s *= static_cast<float>(song.volume);
  clip.samples = ToPcm16(mix);
  return clip;
}

SongParse ParseSong(std::string_view text, std::string_view file) { return SongParser(file).Run(text); }

SoundLoad MakeMusic(std::string_view text, std::string_view file) {
  SongParse parsed = ParseSong(text, file);
  SoundLoad out;
  out.errors = std::move(parsed.errors);
  out.clip = RenderSong(parsed.song, media_text::FileStem(file));
  return out;
}

SoundLoad LoadMusic(const std::string& path) {
  std::optional<std::string> text = assets::Read(path);
  if (!text) {
    SoundLoad out;
    out.errors.push_back({path, 0, "file not found"});
    // A default Song has no voices, so this gives 441 samples of silence under the file's name.
    out.clip = RenderSong({}, media_text::FileStem(path));
    return out;
  }
  return MakeMusic(*text, path);
}

}  // namespace rt
