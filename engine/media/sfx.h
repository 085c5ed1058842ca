#pragma once
// Sound effects synthesised at load from small parameter files (".sfx").
//
// File format (UTF-8 text, `key = value` per line; a line starting with '#',
// or the end of a line from a " # " on, is a comment):
//
//   # tap.sfx: a short soft click
//   wave = square          # square | triangle | saw | sine | noise
//   freq = 1200            # start frequency, Hz (10..20000)
//   freq_end = 600         # end frequency, Hz; default: no slide
//   slide = exp            # exp (even in pitch, the default) | linear (in Hz)
//   attack = 0.002         # seconds of rise from silence to full volume
//   sustain = 0.02         # seconds held at full volume
//   decay = 0.05           # seconds of fall back to silence
//   volume = 0.5           # 0..1
//   duty = 0.25            # square high fraction, 0.01..0.99 (default 0.5)
//   vibrato_rate = 6       # Hz (default 0 = none)
//   vibrato_depth = 0.3    # semitones either way
//   arp = 0 4 7            # semitone steps cycled through (commas allowed)
//   arp_step = 0.04        # seconds per arpeggio step (default 0.05)
//   delay = 0              # seconds of silence before this layer starts
//   seed = 1               # noise sequence (whole number >= 0)
//
//   [layer]                # starts another layer, mixed over the ones
//   wave = noise           #   before; use `delay` to play layers one after
//   ...                    #   another. A name may follow: [layer thump].
//
// Keys before the first `[layer]` belong to the first layer; each layer
// starts from the defaults above, nothing carries over. The layer lasts
// delay + attack + sustain + decay seconds and the slide runs over
// attack + sustain + decay; the clip is as long as its longest layer.
// Noise takes a new random value 16 times per cycle of `freq`, so `freq` sets
// how bright it is; the same seed always gives the same samples.
//
// Errors name the file, line and key: unknown key, repeated key, value not a
// number or out of range, unknown wave, a layer of zero length.
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/media_error.h"
#include "engine/media/oscillator.h"
#include "engine/media/pcm_clip.h"

namespace rt {

enum class SlideCurve { Exponential, Linear };

struct SfxLayer {
  std::string name;
  Waveform wave = Waveform::Square;
  double freq = 440;
  double freqEnd = 440;
  SlideCurve slide = SlideCurve::Exponential;
  double attack = 0.005;
  double sustain = 0.05;
  double decay = 0.1;
  double volume = 0.5;
  double duty = 0.5;
  double vibratoRate = 0;
  double vibratoDepth = 0;  // semitones
  std::vector<double> arp;  // semitones
  double arpStep = 0.05;
  double delay = 0;
  uint64_t seed = 1;
  int line = 0;  // where the layer starts in its file

  double Length() const { return attack + sustain + decay; }
  // Frequency `t` seconds into the sounding part (after the delay).
  double FrequencyAt(double t) const;
  // Envelope gain in [0, 1] at `t` seconds into the sounding part.
  double EnvelopeAt(double t) const;
};

struct SfxParams {
  std::vector<SfxLayer> layers;
};

struct SfxParse {
  SfxParams params;
  MediaErrors errors;
};

SfxParse ParseSfx(std::string_view text, std::string_view file);
// Deterministic: the same parameters give the same samples.
PcmClip SynthesizeSfx(const SfxParams& params, std::string name = {});
// Parse + synthesise; `file` names the text in errors and names the clip.
SoundLoad MakeSfx(std::string_view text, std::string_view file);
// Reads `path` through rt::assets ("sounds/tap.sfx").
SoundLoad LoadSfx(const std::string& path);

}  // namespace rt
