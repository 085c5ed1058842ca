// Audio through SDL_mixer: one mixer channel per output channel; clips are
// converted to the device format once and kept while their clip lives.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_internal.h"

namespace rt::sdl {

namespace {

class MixerAudio : public AudioOutput {
 public:
  bool Open(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogWarning("audio: no audio subsystem ({}); sounds are recorded, not played", SDL_GetError());
      return false;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
      LogWarning("audio: no sound device ({}); sounds are recorded, not played", Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_QuerySpec(&freq_, &format_, &deviceChannels_);
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(channels)));
    open_ = true;
    return true;
  }
  ~MixerAudio() override {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [p, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int ChannelCount() const override { return static_cast<int>(channels_.size()); }

  int Play(std::shared_ptr<const PcmClip> clip, int channel, float volume, bool loop) override {
    if (!clip || clip->samples.empty() || channel >= ChannelCount()) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(channel < 0 ? -1 : channel, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= ChannelCount()) return -1;
    Mix_Volume(ch, VolumeByte(volume));
    Slot& s = channels_[size_t(ch)];
    s.clip = std::move(clip);
    s.startTicks = SDL_GetTicks64();
    s.pausedTicks = 0;
    s.pauseStart = 0;
    return ch;
  }
  void Stop(int ch) override {
    if (!Valid(ch)) return;
    Mix_HaltChannel(ch);
    channels_[size_t(ch)].clip.reset();
  }
  void StopAll() override {
    Mix_HaltChannel(-1);
    for (auto& s : channels_) s.clip.reset();
  }
  void Pause(int ch) override {
    if (!Valid(ch) || !Mix_Playing(ch) || Mix_Paused(ch)) return;
    Mix_Pause(ch);
    channels_[size_t(ch)].pauseStart = SDL_GetTicks64();
  }
  void Resume(int ch) override {
    if (!Valid(ch) || !Mix_Paused(ch)) return;
    Mix_Resume(ch);
    Slot& s = channels_[size_t(ch)];
    if (s.pauseStart) s.pausedTicks += SDL_GetTicks64() - s.pauseStart;
    s.pauseStart = 0;
  }
  void SetVolume(int ch, float v) override {
    if (Valid(ch)) Mix_Volume(ch, VolumeByte(v));
  }
  bool IsPlaying(int ch) const override { return Valid(ch) && Mix_Playing(ch) != 0; }
  bool IsPaused(int ch) const override { return Valid(ch) && Mix_Playing(ch) && Mix_Paused(ch) != 0; }
  double Position(int ch) const override {
    if (!IsPlaying(ch)) return 0;
    const Slot& s = channels_[size_t(ch)];
    if (!s.clip) return 0;
    Uint64 now = s.pauseStart ? s.pauseStart : SDL_GetTicks64();
    double t = double(now - s.startTicks - s.pausedTicks) / 1000.0;
    double d = s.clip->Duration();
    return d > 0 ? std::fmod(t, d) : 0;
  }
  void PauseDevice(bool paused) override { SDL_PauseAudio(paused ? 1 : 0); }
  void Step(double) override {
    // Release clips of channels that ended on their own.
    for (size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i].clip && !Mix_Playing(static_cast<int>(i))) channels_[i].clip.reset();
    // Drop converted chunks whose clip nobody else holds any more.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->second.clip.use_count() == 1 && !InUse(it->second.chunk)) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }
  bool IsNull() const override { return false; }
  const std::vector<AudioRecord>& Records() const override { return records_; }
  void ClearRecords() override {}

 private:
  struct Slot {
    std::shared_ptr<const PcmClip> clip;
    Uint64 startTicks = 0, pausedTicks = 0, pauseStart = 0;
  };
  struct CachedChunk {
    std::shared_ptr<const PcmClip> clip;
    Mix_Chunk* chunk = nullptr;
    std::vector<Uint8> data;
  };

  bool Valid(int ch) const { return open_ && ch >= 0 && ch < ChannelCount(); }
  static int VolumeByte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
  bool InUse(Mix_Chunk* c) const {
    for (size_t i = 0; i < channels_.size(); ++i)
      if (Mix_Playing(static_cast<int>(i)) && Mix_GetChunk(static_cast<int>(i)) == c) return true;
    return false;
  }

  Mix_Chunk* ChunkFor(const std::shared_ptr<const PcmClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    int rate = clip->sampleRate > 0 ? clip->sampleRate : kSampleRate;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format_, static_cast<Uint8>(deviceChannels_), freq_) < 0) {
      LogError("audio: clip {} cannot be converted: {}", clip->name, SDL_GetError());
      return nullptr;
    }
    CachedChunk c;
    c.clip = clip;
    size_t bytes = clip->samples.size() * sizeof(int16_t);
    c.data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.data.data(), clip->samples.data(), bytes);
    cvt.buf = c.data.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      LogError("audio: clip {} cannot be converted: {}", clip->name, SDL_GetError());
      return nullptr;
    }
    c.data.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* out = c.chunk;
    chunks_[clip.get()] = std::move(c);
    return out;
  }

  bool open_ = false;
  int freq_ = kSampleRate, deviceChannels_ = 2;
  Uint16 format_ = AUDIO_S16SYS;
  std::vector<Slot> channels_;
  std::map<const PcmClip*, CachedChunk> chunks_;
  std::vector<AudioRecord> records_;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateMixerAudio(int channels) {
  auto a = std::make_unique<MixerAudio>();
  if (!a->Open(channels)) return nullptr;
  return a;
}

}  // namespace rt::sdl
