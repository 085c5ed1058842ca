#pragma once
// Bridges the audio module to the platform's channel mixer (rt::AudioOutput):
//   rt::Audio::SetBackend(std::make_unique<rt::OutputAudioBackend>(platform.Audio()));
// Header only, so the audio library does not link the platform.
//
// What the mixer cannot do: change pitch (plays at 1) or the loop flag of a
// sound already playing (kept as started); a looping start part-way in loops
// the whole clip.
#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/platform/audio_output.h"

namespace rt {

class OutputAudioBackend : public AudioBackend {
 public:
  // `stepOutput`: Update steps the mixer's clock too; pass false when the
  // main loop steps the output itself.
  explicit OutputAudioBackend(AudioOutput& out, bool stepOutput = true) : out_(out), stepOutput_(stepOutput) {}
  ~OutputAudioBackend() override {
    for (auto& [id, v] : voices_)
      if (Channel(id) >= 0) out_.Stop(v.channel);
  }

  int Play(const AudioClipRef& clip, const VoiceStart& start) override {
    if (!clip || clip->SampleCount() == 0) return 0;
    if (!clip->Ready()) {
      if (out_.IsNull()) return PlayUnrendered(*clip, start);
      // A song still rendering starts when its samples exist (a few frames
      // late at worst) instead of stalling the frame.
      int id = next_++;
      waiting_[id] = {clip, start, false};
      return id;
    }
    return PlayNow(clip, start, 0);
  }
  void Stop(int voice) override {
    if (waiting_.erase(voice)) return;
    if (int ch = Channel(voice); ch >= 0) out_.Stop(ch);
    voices_.erase(voice);
  }
  void SetPaused(int voice, bool paused) override {
    if (auto w = waiting_.find(voice); w != waiting_.end()) {
      w->second.paused = paused;
      return;
    }
    if (int ch = Channel(voice); ch >= 0) {
      if (paused) out_.Pause(ch);
      else out_.Resume(ch);
    }
  }
  void SetVolume(int voice, float volume) override {
    if (auto w = waiting_.find(voice); w != waiting_.end()) {
      w->second.start.volume = volume;
      return;
    }
    if (int ch = Channel(voice); ch >= 0) out_.SetVolume(ch, volume);
  }
  void SetPitch(int, float) override {}
  void SetLoop(int voice, bool loop) override {
    if (auto w = waiting_.find(voice); w != waiting_.end()) w->second.start.loop = loop;
  }
  bool IsPlaying(int voice) const override {
    if (waiting_.count(voice)) return true;
    int ch = Channel(voice);
    return ch >= 0 && out_.IsPlaying(ch);
  }
  float Position(int voice) const override {
    if (auto w = waiting_.find(voice); w != waiting_.end()) return w->second.start.startTime;
    int ch = Channel(voice);
    if (ch < 0) return 0;
    return static_cast<float>(out_.Position(ch)) + voices_.at(voice).offset;
  }
  void Update(float dt) override {
    if (stepOutput_) out_.Step(dt);
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (!it->second.clip->Ready()) {
        ++it;
        continue;
      }
      Waiting w = std::move(it->second);
      int id = it->first;
      it = waiting_.erase(it);
      if (PlayNow(w.clip, w.start, id) && w.paused) SetPaused(id, true);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (IsPlaying(it->first)) ++it;
      else it = voices_.erase(it);
    }
  }

 private:
  int PlayNow(const AudioClipRef& clip, const VoiceStart& start, int id) {
    std::shared_ptr<const PcmClip> pcm = clip->Pcm();
    float offset = 0;
    if (start.startTime > 0 && !start.loop) {
      size_t skip = static_cast<size_t>(static_cast<double>(start.startTime) * pcm->sampleRate);
      if (skip >= pcm->samples.size()) return 0;
      auto tail = std::make_shared<PcmClip>();
      tail->name = pcm->name;
      tail->sampleRate = pcm->sampleRate;
      tail->samples.assign(pcm->samples.begin() + static_cast<std::ptrdiff_t>(skip), pcm->samples.end());
      pcm = std::move(tail);
      offset = static_cast<float>(skip) / static_cast<float>(pcm->sampleRate);
    }
    return Started(out_.Play(pcm, -1, start.volume, start.loop), id, offset);
  }
  // The recorder needs no samples: same calls, same times, whether or not the worker is done.
  int PlayUnrendered(const AudioClip& clip, const VoiceStart& start) {
    double seconds = clip.Length();
    float offset = 0;
    if (start.startTime > 0 && !start.loop) {
      size_t skip = static_cast<size_t>(static_cast<double>(start.startTime) * clip.SampleRate());
      if (skip >= clip.SampleCount()) return 0;
      seconds = static_cast<float>(clip.SampleCount() - skip) / static_cast<float>(clip.SampleRate());
      offset = static_cast<float>(skip) / static_cast<float>(clip.SampleRate());
    }
    return Started(out_.PlayUnrendered(clip.PcmName(), seconds, -1, start.volume, start.loop), 0, offset);
  }
  // `id` 0: a new voice id.
  int Started(int ch, int id, float offset) {
    if (ch < 0) return 0;
    if (id == 0) id = next_++;
    owner_[ch] = id;
    voices_[id] = {ch, offset};
    return id;
  }
  struct Waiting {
    AudioClipRef clip;
    VoiceStart start;
    bool paused = false;
  };
  struct V {
    int channel;
    float offset;
  };
  // The voice's channel while the voice still owns it; -1 once it ended or
  // the channel went to another sound.
  int Channel(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    auto o = owner_.find(it->second.channel);
    return o != owner_.end() && o->second == voice ? it->second.channel : -1;
  }

  AudioOutput& out_;
  bool stepOutput_;
  std::map<int, V> voices_;
  std::map<int, int> owner_;  // channel -> voice that last started on it
  std::map<int, Waiting> waiting_;  // voices whose clip is still rendering
  int next_ = 1;
};

}  // namespace rt
