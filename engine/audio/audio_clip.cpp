#include "engine/audio/audio_clip.h"

#include <atomic>
#include <map>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/media/music.h"
#include "engine/media/sfx.h"

namespace rt {

namespace {

std::atomic<uint64_t> g_nextClipId{1};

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
    if (EndsWith(name, ".sfx")) name.resize(name.size() - 4);
    key = name;
    file = name + ".sfx";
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

AudioClip::AudioClip(std::string name, std::shared_ptr<const PcmClip> pcm)
    : name_(std::move(name)), pcm_(pcm ? std::move(pcm) : std::make_shared<const PcmClip>()), id_(g_nextClipId++) {}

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
  if (auto it = reg.find(name); it != reg.end()) return it->second;
  std::string key, file;
  if (!Resolve(name, key, file)) {
    if (errors) errors->push_back("'" + name + "' is not a clip name (sounds/<name> or music/<name>)");
    return nullptr;
  }
  if (auto it = reg.find(key); it != reg.end()) return it->second;
  if (!assets::Exists(file)) {
    if (errors) errors->push_back(file + ": file not found");
    return nullptr;
  }
  SoundLoad load = key.rfind("sounds/", 0) == 0 ? LoadSfx(file) : LoadMusic(file);
  LogErrors(load.errors);
  if (errors)
    for (auto& e : load.errors) errors->push_back(e.ToString());
  AudioClipRef clip = AudioClip::FromPcm(std::move(load.clip), key);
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

void AudioClips::Add(const std::string& name, AudioClipRef clip) { Registry()[name] = std::move(clip); }

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

void AudioClips::Clear() { Registry().clear(); }

bool FieldIO<AudioClipRef>::Read(AudioClipRef& v, const Json& j, FieldCtx& ctx) {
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
