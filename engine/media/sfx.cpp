/*
 * Turns sound parameter text into layers and mixes them into one 16-bit clip. The loader reads the
 * text, a single-use parser gathers layers and errors line by line, and the synthesiser then
 * samples pitch and envelope for each layer at the clip's rate. Errors do not stop this: a
 * rejected value leaves the layer's earlier setting in place, the layers that were kept are still
 * played, and with no layers the result is a short silence. Callers therefore get a clip and an
 * error list together.
 */
#include "engine/media/sfx.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/files.h"
#include "engine/media/text_lines.h"

namespace rt {

namespace {

constexpr double kMaxSeconds = 10.0;
// What a failed load still hands out: a blink of silence, so players of the
// clip need no special case.
constexpr double kFallbackSeconds = 0.01;

// Ties a key to its field and inclusive range, so one loop in Set handles the plain numbers. The
// lower bounds matter to FrequencyAt, which divides by freq and arpStep: neither may be 0.
struct NumberRule {
  const char* key;
  double SfxLayer::*field;
  double min, max;
};

const NumberRule kNumbers[] = {
    {"freq", &SfxLayer::freq, 10, 20000},
    {"freq_end", &SfxLayer::freqEnd, 10, 20000},
    {"attack", &SfxLayer::attack, 0, kMaxSeconds},
    {"sustain", &SfxLayer::sustain, 0, kMaxSeconds},
    {"decay", &SfxLayer::decay, 0, kMaxSeconds},
    {"volume", &SfxLayer::volume, 0, 1},
    {"duty", &SfxLayer::duty, 0.01, 0.99},
    {"vibrato_rate", &SfxLayer::vibratoRate, 0, 100},
    {"vibrato_depth", &SfxLayer::vibratoDepth, 0, 24},
    {"arp_step", &SfxLayer::arpStep, 0.001, kMaxSeconds},
    {"delay", &SfxLayer::delay, 0, kMaxSeconds},
};

// Holds at most one open layer in layer_; seen_ and freqEndSet_ describe that layer and are reset
// with it. Run moves out_ away, so a parser serves one text.
class SfxParser {
 public:
  explicit SfxParser(std::string_view file) : file_(file) {}

  SfxParse Run(std::string_view text) {
    for (const media_text::Line& line : media_text::SplitLines(text)) Feed(line);
    Finish();
    if (out_.params.layers.empty() && out_.errors.empty()) Error(0, "no sound defined (no keys)");
    return std::move(out_);
  }

 private:
  void Error(int line, std::string m) { out_.errors.push_back({file_, line, std::move(m)}); }

  void StartLayer(int line, std::string name) {
    Finish();
    layer_ = SfxLayer{};
    layer_.name = std::move(name);
    layer_.line = line;
    seen_.clear();
    freqEndSet_ = false;
    open_ = true;
  }

  // Closes the open layer, if there is one, and keeps it only when it names a key and has a
  // length. Both a new section and the end of the text come through here.
  void Finish() {
    if (!open_) return;
    open_ = false;
    // Settled at the close because freq may stand anywhere in the layer: 'freq = 1200' alone must
    // give a flat 1200, not a slide to the default 440.
    if (!freqEndSet_) layer_.freqEnd = layer_.freq;
    // seen_ also holds keys whose value was refused, so a layer with nothing but bad keys has its
    // errors already and is kept with defaults.
    if (seen_.empty()) {
      Error(layer_.line, "layer sets no keys");
      return;
    }
    if (layer_.Length() <= 0) {
      Error(layer_.line, "layer has no length: attack + sustain + decay is 0");
      return;
    }
    out_.params.layers.push_back(layer_);
  }

  void Feed(const media_text::Line& line) {
    std::string_view t = media_text::StripComment(line.text);
    if (media_text::IsBlankOrComment(t)) return;
    if (t.front() == '[') {
      // A lone '[' fails here, so at least two characters remain when both brackets are cut off
      // below.
      if (t.back() != ']') return Error(line.number, fmt::format("bad section '{}' (use [layer] or [layer name])", t));
      auto words = media_text::SplitWords(t.substr(1, t.size() - 2));
      if (words.empty() || words[0] != "layer" || words.size() > 2)
        return Error(line.number, fmt::format("bad section '{}' (use [layer] or [layer name])", t));
      StartLayer(line.number, words.size() == 2 ? std::string(words[1]) : std::string());
      return;
    }
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return Error(line.number, fmt::format("expected 'key = value', got '{}'", t));
    std::string_view key = media_text::Trim(t.substr(0, eq));
    std::string_view value = media_text::Trim(t.substr(eq + 1));
    if (!open_) StartLayer(line.number, {});
    if (key.empty()) return Error(line.number, "missing key before '='");
    // The key is recorded before its value is checked, so a second setting is refused even when
    // the first one was bad.
    if (!seen_.insert(std::string(key)).second) return Error(line.number, fmt::format("{}: set twice in one layer", key));
    Set(line.number, key, value);
  }

  void Set(int line, std::string_view key, std::string_view value) {
    for (const NumberRule& r : kNumbers) {
      if (key != r.key) continue;
      auto v = media_text::ParseNumber(value);
      if (!v) return Error(line, fmt::format("{}: expected a number, got '{}'", key, value));
      // ParseNumber returns finite values only; a NaN would slip through both comparisons.
      if (*v < r.min || *v > r.max)
        return Error(line, fmt::format("{}: {} is out of range {}..{}", key, value, r.min, r.max));
      layer_.*r.field = *v;
      if (key == "freq_end") freqEndSet_ = true;
      return;
    }
    if (key == "wave") {
      auto w = ParseWaveform(value);
      if (!w) return Error(line, fmt::format("wave: unknown '{}' (square, triangle, saw, sine, noise)", value));
      layer_.wave = *w;
    } else if (key == "slide") {
      if (value == "exp") layer_.slide = SlideCurve::Exponential;
      else if (value == "linear") layer_.slide = SlideCurve::Linear;
      else Error(line, fmt::format("slide: unknown '{}' (exp, linear)", value));
    } else if (key == "seed") {
      auto v = media_text::ParseInt(value);
      if (!v || *v < 0) return Error(line, fmt::format("seed: expected a whole number >= 0, got '{}'", value));
      layer_.seed = static_cast<uint64_t>(*v);
    } else if (key == "arp") {
      std::string list(value);
      std::replace(list.begin(), list.end(), ',', ' ');
      // Gathered aside so that one bad step leaves layer_.arp as it was.
      std::vector<double> steps;
      for (std::string_view w : media_text::SplitWords(list)) {
        auto v = media_text::ParseNumber(w);
        if (!v || *v < -48 || *v > 48)
          return Error(line, fmt::format("arp: '{}' is not a semitone step in -48..48", w));
        steps.push_back(*v);
      }
      if (steps.empty()) return Error(line, "arp: expected semitone steps, e.g. 'arp = 0 4 7'");
      layer_.arp = std::move(steps);
    } else {
      Error(line, fmt::format("unknown key '{}'", key));
    }
  }

  std::string file_;
  SfxParse out_;
  SfxLayer layer_;
  std::set<std::string> seen_;
  bool freqEndSet_ = false;
  bool open_ = false;
};

}  // namespace

// Slides first, then bends the result by the summed vibrato and arpeggio semitones. Halfway from
// 1200 to 600 Hz the exponential slide gives about 849 Hz, the linear one 900.
double SfxLayer::FrequencyAt(double t) const {
  double len = Length();
  double u = len > 0 ? std::clamp(t / len, 0.0, 1.0) : 0.0;
  double f = slide == SlideCurve::Exponential ? freq * std::pow(freqEnd / freq, u) : freq + (freqEnd - freq) * u;
  double semis = 0;
  if (vibratoRate > 0 && vibratoDepth > 0) semis += vibratoDepth * std::sin(2.0 * 3.14159265358979323846 * vibratoRate * t);
  if (!arp.empty()) {
    // With steps 0 4 7 of 0.05 s, t = 0.12 falls in step 2 and adds 7 semitones; t = 0.16 is step
    // 3, which wraps to the first.
    size_t step = static_cast<size_t>(std::max(0.0, t) / arpStep);
    semis += arp[step % arp.size()];
  }
  return semis != 0 ? f * std::exp2(semis / 12.0) : f;
}

// Takes each stage's length off t before testing the next. A stage of length 0 fails its test, so
// it is never divided by. With the default times, t = 0.105 lies 0.05 s into the 0.1 s decay and
// gives 0.5.
double SfxLayer::EnvelopeAt(double t) const {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  t -= attack;
  if (t < sustain) return 1;
  t -= sustain;
  if (t < decay) return 1 - t / decay;
  return 0;
}

PcmClip SynthesizeSfx(const SfxParams& params, std::string name) {
  PcmClip clip;
  clip.name = std::move(name);
  const double rate = clip.sampleRate;
  double total = 0;
  for (const SfxLayer& l : params.layers) total = std::max(total, l.delay + l.Length());
  if (total <= 0) total = kFallbackSeconds;
  std::vector<float> mix(static_cast<size_t>(std::lround(total * rate)), 0.0f);
  for (const SfxLayer& l : params.layers) {
    Oscillator osc(l.wave, l.duty, l.seed);
    size_t start = static_cast<size_t>(std::lround(l.delay * rate));
    size_t count = static_cast<size_t>(std::lround(l.Length() * rate));
    // Start and count are rounded separately and can overshoot the buffer: 10.5 samples of delay
    // and 20.5 of sound round to 11 + 21 = 32, but the total is 31.
    for (size_t i = 0; i < count && start + i < mix.size(); ++i) {
      // Time runs from the layer's own start, so its delay does not shift the slide or the
      // envelope.
      double t = static_cast<double>(i) / rate;
      float s = osc.Next(l.FrequencyAt(t), rate);
      mix[start + i] += static_cast<float>(s * l.volume * l.EnvelopeAt(t));
    }
  }
  clip.samples = ToPcm16(mix);
  return clip;
}

SfxParse ParseSfx(std::string_view text, std::string_view file) { return SfxParser(file).Run(text); }

SoundLoad MakeSfx(std::string_view text, std::string_view file) {
  SfxParse parsed = ParseSfx(text, file);
  SoundLoad out;
  out.errors = std::move(parsed.errors);
  // Runs whether or not there were errors, using whatever layers the parser kept.
  out.clip = SynthesizeSfx(parsed.params, media_text::FileStem(file));
  return out;
}

SoundLoad LoadSfx(const std::string& path) {
  std::optional<std::string> text = assets::Read(path);
  if (!text) {
    SoundLoad out;
    out.errors.push_back({path, 0, "file not found"});
    // Empty parameters take the silent fallback, so a missing file still yields a named clip.
    out.clip = SynthesizeSfx({}, media_text::FileStem(path));
    return out;
  }
  return MakeSfx(*text, path);
}

}  // namespace rt
