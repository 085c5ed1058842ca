// Audio that plays nothing: it keeps time by the seconds it is stepped and
// records every call, so tests can assert what sounded and when.
#include <algorithm>
#include <cmath>

#include "engine/platform/audio_output.h"

namespace rt {

namespace {

// Each channel is a Slot that is either free or holds one sound. Time moves only in Step, so
// positions and record times depend on the steps alone and not on a real clock.
class NullAudio : public AudioOutput {
 public:
  explicit NullAudio(int channels) : channels_(static_cast<size_t>(std::max(1, channels))) {}

  int ChannelCount() const override { return static_cast<int>(channels_.size()); }

  int Play(std::shared_ptr<const PcmClip> clip, int channel, float volume, bool loop) override {
    // Checked here because PlayUnrendered sees only a name and a length.
    if (!clip || clip->samples.empty()) return -1;
    return PlayUnrendered(clip->name, clip->Duration(), channel, volume, loop);
  }
  int PlayUnrendered(const std::string& name, double seconds, int channel, float volume, bool loop) override {
    if (seconds <= 0 || channel >= ChannelCount()) return -1;
    if (channel < 0) {
      // Takes the lowest free channel. A paused one still counts as used, so its sound is not
      // replaced.
      for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].used) {
          channel = static_cast<int>(i);
          break;
        }
      if (channel < 0) return -1;
    }
    Slot& s = channels_[size_t(channel)];
    // Naming a busy channel replaces its sound and adds no Stop record. The reset also clears the
    // old position and pause.
    s = Slot{};
    s.used = true;
    s.name = name;
    s.duration = seconds;
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    s.loop = loop;
    Record(AudioRecord::Kind::Play, channel);
    return channel;
  }
  void Stop(int ch) override {
    if (!Valid(ch) || !channels_[size_t(ch)].used) return;
    // Must come before the reset, since Record reads the clip name and volume from the slot.
    Record(AudioRecord::Kind::Stop, ch);
    channels_[size_t(ch)] = Slot{};
  }
  void StopAll() override {
    // Idle channels return early from Stop, so only sounding or paused ones leave a record.
    for (int i = 0; i < ChannelCount(); ++i) Stop(i);
  }
  void Pause(int ch) override {
    if (!IsPlaying(ch) || channels_[size_t(ch)].paused) return;
    channels_[size_t(ch)].paused = true;
    Record(AudioRecord::Kind::Pause, ch);
  }
  void Resume(int ch) override {
    if (!IsPaused(ch)) return;
    channels_[size_t(ch)].paused = false;
    Record(AudioRecord::Kind::Resume, ch);
  }
  void SetVolume(int ch, float v) override {
    if (!IsPlaying(ch)) return;
    // Clamped before it is recorded, so a request for 1.5 is logged as 1.
    channels_[size_t(ch)].volume = std::clamp(v, 0.0f, 1.0f);
    Record(AudioRecord::Kind::Volume, ch);
  }
  bool IsPlaying(int ch) const override { return Valid(ch) && channels_[size_t(ch)].used; }
  bool IsPaused(int ch) const override { return IsPlaying(ch) && channels_[size_t(ch)].paused; }
  double Position(int ch) const override { return IsPlaying(ch) ? channels_[size_t(ch)].position : 0; }
  // Separate from the channels' own pause flags, so a channel paused before the device stays
  // paused after it resumes. Nothing is recorded.
  void PauseDevice(bool paused) override { devicePaused_ = paused; }

  void Step(double seconds) override {
    // While the device is paused the output clock stands still too, not just the channels.
    if (seconds <= 0 || devicePaused_) return;
    time_ += seconds;
    for (Slot& s : channels_) {
      if (!s.used || s.paused) continue;
      double d = s.duration;
      s.position += seconds;
      if (s.position < d) continue;
      // A loop keeps the overshoot: a 2 second clip at 1.5 stepped by 1 reaches 2.5 and wraps to
      // 0.5. A sound that does not loop frees its channel without a Stop record.
      if (s.loop && d > 0) s.position = std::fmod(s.position, d);
      else s = Slot{};  // ran to its end
    }
  }

  bool IsNull() const override { return true; }
  const std::vector<AudioRecord>& Records() const override { return records_; }
  void ClearRecords() override { records_.clear(); }

 private:
  struct Slot {
    // What is known of the sound: the recorder never reads samples.
    bool used = false;
    std::string name;
    double duration = 0;
    float volume = 1;
    bool loop = false, paused = false;
    double position = 0;
  };
  bool Valid(int ch) const { return ch >= 0 && ch < ChannelCount(); }
  // `ch` must be a valid index, and its slot must already hold the state to be logged.
  void Record(AudioRecord::Kind k, int ch) {
    const Slot& s = channels_[size_t(ch)];
    AudioRecord r;
    r.kind = k;
    r.channel = ch;
    r.clip = s.name;
    r.volume = s.volume;
    r.loop = s.loop;
    r.time = time_;
    records_.push_back(std::move(r));
  }

  std::vector<Slot> channels_;
  std::vector<AudioRecord> records_;
  // Seconds stepped while the device was not paused; ClearRecords does not set it back.
  double time_ = 0;
  bool devicePaused_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateNullAudio(int channels) { return std::make_unique<NullAudio>(channels); }

}  // namespace rt
