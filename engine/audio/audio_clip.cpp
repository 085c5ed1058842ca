/*
 * Maps clip names to shared clips held in one process-wide registry. AudioClips::Get reduces a
 * name to its key, loads an effect on the spot, and for a song parses the text but leaves
 * rendering to a worker whose future the clip holds. AudioClip::Pcm later collects that future and
 * fits the samples to the announced count. Scene fields load through the same Get. The registry
 * has no lock and Pcm changes mutable members, so callers must not use them from several threads
 * at once.
 */
#include "engine/audio/audio_clip.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <optional>
#include <map>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/media/music.h"
#include "engine/media/sfx.h"

namespace rt {

namespace {

std::atomic<uint64_t> g_nextClipId{1};

// Never freed, so the registry's clips are not destroyed at exit, where dropping the last future
// of an unfinished std::async render would block.
std::map<std::string, AudioClipRef>& Registry() {
  static auto* m = new std::map<std::string, AudioClipRef>();
  return *m;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "sounds/tap.sfx" -> ("sounds/tap", "sounds/tap.sfx"); false for names outside the two folders.
bool Resolve(std::string name, std::string& key, std::string& file) {
  if (name.rfind("sounds/", 0) == 0) {
    // Only the folder's own suffix is cut: "sounds/tap.song" keeps it and looks for
    // "sounds/tap.song.sfx".
    if (EndsWith(name, ".sfx")) name.resize(name.size() - 4);
    key = name;
    file = name + ".sfx";
    // "sounds/" has 7 characters, so "sounds/.sfx", cut to 7, is refused as having no name.
    return name.size() > 7;
  }
  if (name.rfind("music/", 0) == 0) {
    if (EndsWith(name, ".song")) name.resize(name.size() - 5);
    key = name;
    file = name + ".song";
    return name.size() > 6;
  }
  return false;
}

}  // namespace

// A null `pcm` becomes an empty clip, so `pcm_` is set from the start and Pcm() never waits.
AudioClip::AudioClip(std::string name, std::shared_ptr<const PcmClip> pcm)
    : name_(std::move(name)), pcm_(pcm ? std::move(pcm) : std::make_shared<const PcmClip>()), id_(g_nextClipId++) {
  pcmName_ = pcm_->name;
  sampleCount_ = pcm_->samples.size();
  sampleRate_ = pcm_->sampleRate;
  loop_ = pcm_->loop;
}

AudioClip::AudioClip(std::string name, std::string pcmName, size_t sampleCount, int sampleRate, bool loop,
                     std::shared_future<std::shared_ptr<const PcmClip>> pending)
    : name_(std::move(name)),
      pcmName_(std::move(pcmName)),
      sampleCount_(sampleCount),
      sampleRate_(sampleRate),
      loop_(loop),
      pending_(std::move(pending)),
      id_(g_nextClipId++) {}

AudioClipRef AudioClip::Rendered(std::string name, std::string pcmName, size_t sampleCount, int sampleRate, bool loop,
                                 std::function<PcmClip()> render) {
  // The async policy matters: a deferred task would not start until Pcm() asked for it, and
  // Ready() would never see it as ready.
  std::shared_future<std::shared_ptr<const PcmClip>> pending =
      std::async(std::launch::async, [render = std::move(render)]() -> std::shared_ptr<const PcmClip> {
        return std::make_shared<const PcmClip>(render());
      }).share();
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcmName), sampleCount, sampleRate, loop,
                                           std::move(pending));
}

bool AudioClip::Ready() const {
  // The zero timeout polls without blocking.
  return pcm_ || !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::shared_ptr<const PcmClip>& AudioClip::Pcm() const {
  if (!pcm_) {
    pcm_ = pending_.valid() ? pending_.get() : nullptr;
    if (!pcm_ || pcm_->samples.size() != sampleCount_) {
      // The promised length is what every player already counts with.
      LogError("audio: clip {} rendered {} samples, not the {} announced", name_, pcm_ ? pcm_->samples.size() : 0,
               sampleCount_);
      // The rendered clip is const, so a copy is resized: with 1000 samples announced, 900 gain
      // 100 zeros and 1100 lose the last 100.
      auto fixed = std::make_shared<PcmClip>(pcm_ ? *pcm_ : PcmClip{});
      fixed->samples.resize(sampleCount_);
      pcm_ = std::move(fixed);
    }
    // Releases the worker's shared state; `pcm_` now owns the samples and later calls return it
    // directly.
    pending_ = {};
  }
  return pcm_;
}

AudioClipRef AudioClip::FromPcm(PcmClip pcm, std::string name) {
  if (name.empty()) name = pcm.name;
  return std::make_shared<const AudioClip>(std::move(name), std::make_shared<const PcmClip>(std::move(pcm)));
}

AudioClipRef AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int sampleRate) {
  PcmClip pcm;
  pcm.name = name;
  pcm.samples = std::move(samples);
  pcm.sampleRate = sampleRate;
  return FromPcm(std::move(pcm), std::move(name));
}

AudioClipRef AudioClips::Get(const std::string& name, std::vector<std::string>* errors) {
  auto& reg = Registry();
  // The name as given is tried first, which also finds clips registered through Add under names
  // Resolve would reject.
  if (auto it = reg.find(name); it != reg.end()) return it->second;
  std::string key, file;
  if (!Resolve(name, key, file)) {
    if (errors) errors->push_back("'" + name + "' is not a clip name (sounds/<name> or music/<name>)");
    return nullptr;
  }
  // Catches the suffixed form of a loaded clip: "sounds/tap.sfx" has the key "sounds/tap". A
  // missing file is not remembered, so a later request checks the disk again.
  if (auto it = reg.find(key); it != reg.end()) return it->second;
  if (!assets::Exists(file)) {
    if (errors) errors->push_back(file + ": file not found");
    return nullptr;
  }
  AudioClipRef clip;
  MediaErrors problems;
  if (key.rfind("sounds/", 0) == 0) {
    SoundLoad load = LoadSfx(file);
    problems = std::move(load.errors);
    clip = AudioClip::FromPcm(std::move(load.clip), key);
  } else {
    // Parsed here, so faults are told at once; rendered on a worker.
    std::optional<std::string> text = assets::Read(file);
    SongParse parsed = text ? ParseSong(*text, file) : SongParse{};
    if (!text) problems.push_back({file, 0, "file not found"});
    problems.insert(problems.end(), parsed.errors.begin(), parsed.errors.end());
    // Shared with the render lambda, so the song outlives this call while the worker reads it.
    auto song = std::make_shared<const Song>(std::move(parsed.song));
    std::string stem = key.substr(key.rfind('/') + 1);
    clip = AudioClip::Rendered(key, stem, SongSampleCount(*song), kSampleRate, song->loop,
                               [song, stem] { return RenderSong(*song, stem); });
  }
  LogErrors(problems);
  if (errors)
    for (auto& e : problems) errors->push_back(e.ToString());
  // Clips with faults are stored too, so their problems reach `errors` only on the loading call;
  // later requests return the clip without them.
  reg[key] = clip;
  return clip;
}

std::vector<std::string> AudioClips::LoadAll() {
  std::vector<std::string> errors;
  for (const char* dir : {"sounds", "music"}) {
    const char* ext = std::string(dir) == "sounds" ? ".sfx" : ".song";
    for (const std::string& f : assets::List(dir, ext)) Get(f, &errors);
  }
  return errors;
}

// Replaces an entry of the same name; holders of the earlier clip keep it. The name is stored as
// given, suffix included.
void AudioClips::Add(const std::string& name, AudioClipRef clip) { Registry()[name] = std::move(clip); }

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

// Clips still held elsewhere live on, and the next Get loads a separate clip with a new id.
// Dropping the last reference to a song still rendering waits for its worker.
void AudioClips::Clear() { Registry().clear(); }

bool FieldIO<AudioClipRef>::Read(AudioClipRef& v, const Json& j, FieldCtx& ctx) {
  // Cleared first, so a failed read leaves no clip; JSON null and an empty string are valid ways
  // to say none.
  v = nullptr;
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
  if (!j.is_string()) {
    ctx.Error("expected a clip name (\"sounds/tap\"), found " + JsonTypeName(j));
    return false;
  }
  std::vector<std::string> errs;
  v = AudioClips::Get(j.get<std::string>(), &errs);
  if (!v) {
    ctx.Error("clip '" + j.get<std::string>() + "': " + (errs.empty() ? "not found" : errs.front()));
    return false;
  }
  return true;
}

}  // namespace rt
