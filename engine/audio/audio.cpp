#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/scene/world.h"

namespace rt {

namespace {

struct State {
  std::unique_ptr<AudioBackend> backend;
  NullAudioBackend* null = nullptr;
  float listener = 1;
  float channels[2] = {1, 1};
  std::vector<AudioSource*> sources;  // creation order
};

// Never destroyed: sources may be torn down after this file's statics.
State& S() {
  static State* s = [] {
    auto* st = new State();
    auto nb = std::make_unique<NullAudioBackend>();
    st->null = nb.get();
    st->backend = std::move(nb);
    return st;
  }();
  return *s;
}

int Index(AudioChannel c) { return c == AudioChannel::Music ? 1 : 0; }

// Runs every frame. Sync only talks to the back-end, which never calls back,
// so the list cannot change under the loop and needs no per-frame copy.
void SyncAll() {
  for (AudioSource* s : S().sources) s->Sync();
}

}  // namespace

namespace audio_detail {
void AddSource(AudioSource* s) { S().sources.push_back(s); }
void RemoveSource(AudioSource* s) { std::erase(S().sources, s); }
}  // namespace audio_detail

AudioBackend& Audio::Backend() { return *S().backend; }

namespace {
uint64_t gAudioStarts = 0;
}
uint64_t Audio::StartCount() { return gAudioStarts; }
void Audio::CountStart() { ++gAudioStarts; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  for (AudioSource* s : S().sources) s->ForgetVoices();
  S().null = dynamic_cast<NullAudioBackend*>(backend.get());
  S().backend = std::move(backend);  // the old one goes, and its sounds with it
}

NullAudioBackend* Audio::UseNullBackend() {
  auto nb = std::make_unique<NullAudioBackend>();
  NullAudioBackend* p = nb.get();
  SetBackend(std::move(nb));
  return p;
}

NullAudioBackend* Audio::Null() { return S().null; }

float Audio::ListenerVolume() { return S().listener; }
void Audio::SetListenerVolume(float v) {
  S().listener = std::clamp(v, 0.0f, 1.0f);
  SyncAll();
}

float Audio::ChannelVolume(AudioChannel c) { return S().channels[Index(c)]; }
void Audio::SetChannelVolume(AudioChannel c, float v) {
  S().channels[Index(c)] = std::clamp(v, 0.0f, 1.0f);
  SyncAll();
}

void Audio::Update(float unscaledDeltaTime) {
  Backend().Update(unscaledDeltaTime);
  SyncAll();
}

void Audio::EnsureSystem() {
  static World* registered = nullptr;
  World* w = &World::Get();
  if (registered == w) return;
  registered = w;
  w->AddSystem(FramePhase::PreUpdate, [] { Audio::Update(Time::unscaledDeltaTime()); }, 0);
}

}  // namespace rt
