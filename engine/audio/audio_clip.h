#pragma once
// Audio clips: immutable mono PCM with a name, shared by sources and voices.
//
// The clip registry names clips by asset path without extension:
// "sounds/tap" (assets/sounds/tap.sfx, synthesised at load) and "music/demo"
// (assets/music/demo.song). Clips load on first use and stay.
//
// Songs take far longer to render than a frame lasts, so a song's samples are
// rendered on a worker thread from the moment its clip is first asked for;
// its name, length and loop flag are known at once. Nothing that decides what
// sounds when reads the samples: only a real device waits for them (see
// output_backend.h), so headless runs do not depend on thread timing.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/pcm_clip.h"
#include "engine/scene/reflect.h"

namespace rt {

class AudioClip {
 public:
  // `name` defaults to the PCM clip's own name.
  static std::shared_ptr<const AudioClip> FromPcm(PcmClip pcm, std::string name = {});
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                      int sampleRate = kSampleRate);

  // A clip of `sampleCount` samples that `render` makes on a worker thread,
  // started now. `render` must give exactly that many samples.
  static std::shared_ptr<const AudioClip> Rendered(std::string name, std::string pcmName, size_t sampleCount,
                                                   int sampleRate, bool loop, std::function<PcmClip()> render);

  const std::string& Name() const { return name_; }
  // The samples' own name (the file stem: "title" for "music/title").
  const std::string& PcmName() const { return pcmName_; }
  // Seconds at normal pitch.
  float Length() const {
    return sampleRate_ > 0 ? static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_) : 0.0f;
  }
  int SampleRate() const { return sampleRate_; }
  size_t SampleCount() const { return sampleCount_; }
  int Channels() const { return 1; }
  // Rendered to loop seamlessly (music).
  bool Seamless() const { return loop_; }
  // True once the samples exist (at once for clips made from samples).
  bool Ready() const;
  // The samples; waits for the worker when they are still being rendered.
  // Main thread only.
  const std::shared_ptr<const PcmClip>& Pcm() const;
  // Unique per clip for the process; back-ends may key uploads on it.
  uint64_t Id() const { return id_; }

  AudioClip(std::string name, std::shared_ptr<const PcmClip> pcm);
  AudioClip(std::string name, std::string pcmName, size_t sampleCount, int sampleRate, bool loop,
            std::shared_future<std::shared_ptr<const PcmClip>> pending);

 private:
  std::string name_, pcmName_;
  size_t sampleCount_ = 0;
  int sampleRate_ = kSampleRate;
  bool loop_ = false;
  mutable std::shared_ptr<const PcmClip> pcm_;
  mutable std::shared_future<std::shared_ptr<const PcmClip>> pending_;
  uint64_t id_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  // The clip named "sounds/<n>" or "music/<n>" (a ".sfx" / ".song" suffix is
  // allowed), loaded at the first request. Null when the name has no file;
  // a file with faults still gives a clip (of the parts that read) and logs
  // the faults. `errors` receives this call's problems.
  static AudioClipRef Get(const std::string& name, std::vector<std::string>* errors = nullptr);
  // Loads every file under sounds/ and music/; returns the problems found.
  static std::vector<std::string> LoadAll();
  // Registers a clip made in code (tests, generated sounds) under `name`.
  static void Add(const std::string& name, AudioClipRef clip);
  // Names loaded so far, sorted.
  static std::vector<std::string> Names();
  static void Clear();
};

// Scene fields name a clip: "sounds/tap". An unknown name is a load error.
template <>
struct FieldIO<AudioClipRef> {
  static bool Read(AudioClipRef& v, const Json& j, FieldCtx& ctx);
  static void Remap(AudioClipRef&, const RemapTable&) {}
};

}  // namespace rt
