#pragma once
// Audio clips: immutable mono PCM with a name, shared by sources and voices.
//
// The clip registry names clips by asset path without extension:
// "sounds/tap" (assets/sounds/tap.sfx, synthesised at load) and "music/demo"
// (assets/music/demo.song, rendered at load). Clips load on first use and stay.
#include <cstdint>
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

  const std::string& Name() const { return name_; }
  // Seconds at normal pitch.
  float Length() const { return pcm_->Duration(); }
  int SampleRate() const { return pcm_->sampleRate; }
  size_t SampleCount() const { return pcm_->samples.size(); }
  int Channels() const { return 1; }
  // Rendered to loop seamlessly (music).
  bool Seamless() const { return pcm_->loop; }
  const std::shared_ptr<const PcmClip>& Pcm() const { return pcm_; }
  // Unique per clip for the process; back-ends may key uploads on it.
  uint64_t Id() const { return id_; }

  AudioClip(std::string name, std::shared_ptr<const PcmClip> pcm);

 private:
  std::string name_;
  std::shared_ptr<const PcmClip> pcm_;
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
