/*
 * Tests sound from the source component down to the mixer. The AudioTest fixtures put a null back
 * end under Audio, run world frames to move its clock, and compare the events it recorded as short
 * text lines. The clip tests add assets held in memory and check names, errors and scene data. The
 * last part drives OutputAudioBackend directly with made-up outputs, to see how voices map to
 * channels and how a song behaves while its samples are still being made. Frames are 1/60 s, so 6
 * of them last as long as the 0.1 s beep.
 */
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/output_backend.h"
#include "engine/core/files.h"
#include "tests/engine/loc/memory_assets.h"
#include "engine/core/log.h"
#include "engine/media/music.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace rt {
namespace {

using Kind = SoundEvent::Kind;

// "Play beep 1", "Stop beep", ...: enough to read a sequence at a glance.
std::vector<std::string> Lines(const std::vector<SoundEvent>& events) {
  std::vector<std::string> out;
  for (auto& e : events) {
    std::string l = std::string(SoundEventKindName(e.kind)) + " " + e.clip;
    // The volume is printed only for events that set one, and {:g} drops trailing zeros, so 1.0
    // reads "1" and 0.8 reads "0.8".
    if (e.kind == Kind::Play || e.kind == Kind::OneShot || e.kind == Kind::Volume) l += " " + fmt::format("{:g}", e.volume);
    if (e.loop && e.kind == Kind::Play) l += " loop";
    out.push_back(l);
  }
  return out;
}
using Strings = std::vector<std::string>;

AudioClipRef Clip(const std::string& name, float seconds) {
  // The length follows from the sample count alone, so a clip of one constant value is enough.
  return AudioClip::FromSamples(name, std::vector<int16_t>(static_cast<size_t>(seconds * kSampleRate), 1000));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Clear();
    null = Audio::UseNullBackend();
    // Volumes belong to Audio and not to a source, so they outlast the world. A test that turned
    // them down would otherwise change the volumes expected by the next.
    Audio::SetListenerVolume(1);
    Audio::SetChannelVolume(AudioChannel::Effects, 1);
    Audio::SetChannelVolume(AudioChannel::Music, 1);
    go = World::Get().CreateObject("Speaker");
    src = go->AddComponent<AudioSource>();
    beep = Clip("beep", 0.1f);
    song = Clip("song", 1.0f);
  }
  void TearDown() override {
    World::Get().Clear();
    // One test sets the time scale to 0, which would reach the tests after it.
    Time::SetTimeScale(1);
    Audio::UseNullBackend();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(1.0 / 60.0);
  }
  Strings Take() {
    auto l = Lines(null->Events());
    // Emptying the list makes each expected sequence start where the last Take ended.
    null->ClearEvents();
    return l;
  }

  // Points at the back end made in SetUp. A test that swaps back ends has to use the pointer it
  // gets from the swap, as this one is not updated.
  NullAudioBackend* null = nullptr;
  GameObject* go = nullptr;
  AudioSource* src = nullptr;
  AudioClipRef beep, song;
};

TEST_F(AudioTest, PlayEndsAfterTheClipLength) {
  src->clip = beep;
  src->Play();
  EXPECT_TRUE(src->IsPlaying());
  EXPECT_EQ(Take(), (Strings{"Play beep 1"}));
  Frames(5);
  EXPECT_TRUE(src->IsPlaying());
  EXPECT_NEAR(src->GetTime(), 5.0f / 60, 1e-4);
  Frames(1);  // 0.1 s
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(Take(), (Strings{"End beep"}));
  EXPECT_FLOAT_EQ(src->GetTime(), 0);
}

TEST_F(AudioTest, LoopGoesOnUntilStopped) {
  src->clip = beep;
  src->loop = true;
  src->Play();
  Frames(45);
  EXPECT_TRUE(src->IsPlaying());
  // The position is taken within the current round: 0.75 s less seven rounds of 0.1 s leaves 0.05
  // s.
  EXPECT_NEAR(src->GetTime(), 0.05f, 1e-3);  // 0.75 s = 7.5 loops
  src->Stop();
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(Take(), (Strings{"Play beep 1 loop", "Stop beep"}));
  // Turning loop off while playing lets the current round finish.
  src->Play();
  // Three frames reach the middle of the round and three more its end. The change of `loop` shows
  // up as a "Loop" event, and the sound then ends with "End", not "Stop".
  Frames(3);
  src->loop = false;
  Frames(3);
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(Take(), (Strings{"Play beep 1 loop", "Loop beep", "End beep"}));
}

TEST_F(AudioTest, OneShotsOverlapAndStopWithTheSource) {
  src->volume = 0.8f;
  src->clip = song;
  src->Play();
  src->PlayOneShot(beep, 0.5f);
  src->PlayOneShot(beep);
  src->PlayOneShot(nullptr);  // nothing
  // A one-shot's volume is multiplied by the source's: 0.5 x 0.8 = 0.4.
  EXPECT_EQ(Take(), (Strings{"Play song 0.8", "OneShot beep 0.4", "OneShot beep 0.8"}));
  // Play again restarts the clip but leaves the one-shots alone.
  src->Play();
  EXPECT_EQ(Take(), (Strings{"Stop song", "Play song 0.8"}));
  // The restarted song and the two one-shots.
  EXPECT_EQ(null->LiveVoices(), 3);
  src->Stop();
  EXPECT_EQ(null->LiveVoices(), 0);
  EXPECT_FALSE(src->IsPlaying());

  // A one-shot alone counts as playing, until it ends.
  src->PlayOneShot(beep);
  EXPECT_TRUE(src->IsPlaying());
  Frames(6);
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(null->CountStarts("beep"), 1);  // since the last Take
}

TEST_F(AudioTest, VolumeMuteChannelAndListener) {
  src->clip = song;
  src->loop = true;
  src->Play();
  // Play was the last event, so it carries the voice number by which the back end can be asked for
  // the volume.
  const int voice = null->Events().back().voice;
  Take();
  struct Case {
    const char* what;
    std::function<void()> change;
    float expect;
  };
  // The rows build on each other, as nothing is reset in between. After half volume, the listener
  // gives 0.5 x 0.5 = 0.25 and the effects channel 0.25 x 0.4 = 0.1. In the last row 3 counts as
  // 1, which leaves 1 x 0.5 x 0.4 = 0.2. Moving a row changes the values after it.
  const Case cases[] = {
      {"muted", [&] { src->SetMute(true); }, 0},
      {"unmuted", [&] { src->SetMute(false); }, 1},
      {"half volume", [&] { src->SetVolume(0.5f); }, 0.5f},
      {"listener at half", [&] { Audio::SetListenerVolume(0.5f); }, 0.25f},
      {"music channel does not touch effects", [&] { Audio::SetChannelVolume(AudioChannel::Music, 0); }, 0.25f},
      {"effects channel at 0.4", [&] { Audio::SetChannelVolume(AudioChannel::Effects, 0.4f); }, 0.1f},
      {"volume above 1 is clamped", [&] { src->SetVolume(3); }, 0.2f},
  };
  for (auto& c : cases) {
    c.change();
    EXPECT_NEAR(src->EffectiveVolume(), c.expect, 1e-6) << c.what;
    // No frame runs in the loop, so the setters have to reach the playing voice at once.
    EXPECT_NEAR(null->VolumeOf(voice), c.expect, 1e-6) << c.what;
  }
  // A field written directly reaches the sound at the next frame.
  Audio::SetChannelVolume(AudioChannel::Effects, 1);
  Audio::SetListenerVolume(1);
  src->volume = 0.3f;
  EXPECT_FLOAT_EQ(null->VolumeOf(voice), 1);  // not yet
  Frames(1);
  EXPECT_NEAR(null->VolumeOf(voice), 0.3f, 1e-6);
  src->mute = true;
  Frames(1);
  EXPECT_EQ(null->VolumeOf(voice), 0);
  EXPECT_TRUE(src->IsPlaying());  // muted still plays (and keeps its time)
}

TEST_F(AudioTest, PauseHoldsTheTime) {
  src->clip = beep;
  src->Play();
  Frames(3);
  src->Pause();
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_TRUE(src->IsPaused());
  Frames(60);
  // The 60 paused frames add nothing to the 3 frames played, so the beep needs just 3 more to end.
  EXPECT_NEAR(src->GetTime(), 0.05f, 1e-4);
  src->UnPause();
  EXPECT_TRUE(src->IsPlaying());
  Frames(2);
  EXPECT_TRUE(src->IsPlaying());
  Frames(1);
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(Take(), (Strings{"Play beep 1", "Pause beep", "Resume beep", "End beep"}));
}

TEST_F(AudioTest, SoundTimeIgnoresTheGameTimeScale) {
  src->clip = beep;
  src->Play();
  Time::SetTimeScale(0);
  Frames(6);
  // Six frames cover the beep's 0.1 s in real time although game time stands still.
  EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioTest, AnotherClipStopsTheOldPlay) {
  src->clip = song;
  src->Play();
  src->PlayOneShot(beep);
  src->clip = beep;  // as music code does: set the clip, then ask whether it plays
  EXPECT_TRUE(src->IsPlaying());  // the one-shot still sounds
  Frames(6);
  EXPECT_FALSE(src->IsPlaying());
  // Writing the field stops the song but not the one-shot, which sounds to its own end. SetClip
  // below stops the song with no frame in between.
  EXPECT_EQ(Take(), (Strings{"Play song 1", "OneShot beep 1", "Stop song", "End beep"}));
  src->SetClip(song);
  src->Play();
  src->SetClip(beep);
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(null->LiveVoices(), 0);
}

TEST_F(AudioTest, TimeSetWhileStoppedStartsTheNextPlayThere) {
  src->clip = song;
  src->SetTime(0.75f);
  EXPECT_FLOAT_EQ(src->GetTime(), 0.75f);
  src->Play();
  // From 0.75 s the song has 0.25 s left, which is 15 frames.
  Frames(15);
  EXPECT_FALSE(src->IsPlaying());
  // While playing, a new time moves the play.
  src->Play();
  Frames(6);
  src->SetTime(0.9f);
  EXPECT_NEAR(src->GetTime(), 0.9f, 1e-5);
  Frames(6);
  EXPECT_FALSE(src->IsPlaying());
  src->SetTime(5);  // clamped to the clip
  EXPECT_FLOAT_EQ(src->GetTime(), 1);
}

TEST_F(AudioTest, HiddenSourcesStopAndPlayOnAwakePlaysOnShow) {
  src->clip = song;
  src->Play();
  go->SetActive(false);
  EXPECT_FALSE(src->IsPlaying());
  {
    LogCapture log;
    src->Play();
    EXPECT_TRUE(log.Contains("cannot play while hidden or disabled"));
  }
  // The refused Play leaves a log line but no event.
  EXPECT_EQ(Take(), (Strings{"Play song 1", "Stop song"}));
  src->playOnAwake = true;
  go->SetActive(true);
  EXPECT_TRUE(src->IsPlaying());
  Destroy(go);
  // Destroy only marks the object; the flush removes it, and the sound has to go with it.
  World::Get().FlushDestroyed();
  EXPECT_EQ(null->LiveVoices(), 0);
}

TEST_F(AudioTest, PitchSpeedsTheNullClock) {
  src->clip = beep;
  src->pitch = 2;
  src->Play();
  // Three frames at double speed cover 0.05 x 2 = 0.1 s, the whole beep.
  Frames(3);
  EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioTest, SwappingTheBackEndDropsSounds) {
  src->clip = song;
  src->Play();
  NullAudioBackend* fresh = Audio::UseNullBackend();
  // The source's voice belonged to the old back end, so it must not be taken for one of the new.
  EXPECT_FALSE(src->IsPlaying());
  src->Play();
  EXPECT_EQ(fresh->CountStarts("song"), 1);
}

// ---------- clips from assets ----------

class ClipRegistryTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // Clips are kept once loaded, so any from another test would hide the assets put in below.
    AudioClips::Clear();
    memAssets.Put("sounds/tap.sfx", "wave = square\nfreq = 900\nattack = 0\nsustain = 0.05\ndecay = 0.05\n");
    memAssets.Put("sounds/bad.sfx", "wave = square\nfrq = 900\n");
    memAssets.Put("music/theme.song", "tempo 120\nloop on\nvoice lead square\nlead: C4 4 D4 4 E4 4 F4 4\n");
  }
  void TearDown() override {
    AudioClips::Clear();
    AudioTest::TearDown();
  }
  rt::test::MemoryAssets memAssets;
};

TEST_F(ClipRegistryTest, ClipsLoadByAssetName) {
  LogCapture log;
  AudioClipRef tap = AudioClips::Get("sounds/tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->Name(), "sounds/tap");
  // No attack, then 0.05 s of sustain and 0.05 s of decay.
  EXPECT_NEAR(tap->Length(), 0.1f, 0.01f);
  EXPECT_EQ(AudioClips::Get("sounds/tap.sfx"), tap);  // one clip, loaded once

  struct Bad {
    const char* name;
    const char* error;
  };
  // A clip name needs its folder, and only some folders hold clips: "tap" has none and "art" is
  // not one of them. A well-formed name without a file gets a different error, which names the
  // file looked for.
  const Bad bad[] = {{"tap", "not a clip name"}, {"sounds/nosuch", "sounds/nosuch.sfx: file not found"},
                     {"art/hero", "not a clip name"}};
  for (auto& b : bad) {
    std::vector<std::string> errs;
    EXPECT_EQ(AudioClips::Get(b.name, &errs), nullptr) << b.name;
    ASSERT_FALSE(errs.empty()) << b.name;
    EXPECT_NE(errs[0].find(b.error), std::string::npos) << errs[0];
  }

  // A faulty file still gives a clip; the fault names file and line.
  std::vector<std::string> errs = AudioClips::LoadAll();
  ASSERT_EQ(errs.size(), 1u);
  EXPECT_NE(errs[0].find("sounds/bad.sfx:2"), std::string::npos) << errs[0];
  EXPECT_TRUE(log.Contains("sounds/bad.sfx:2"));
  EXPECT_NE(AudioClips::Get("sounds/bad"), nullptr);
  EXPECT_EQ(AudioClips::Names(), (Strings{"music/theme", "sounds/bad", "sounds/tap"}));
}

TEST_F(ClipRegistryTest, SourcesNameTheirClipInSceneData) {
  std::string err;
  Scene* s = SceneLoader::LoadFromText("T", R"({"format": 1, "objects": [
      {"name": "Bgm", "components": [{"type": "AudioSource", "clip": "music/theme", "loop": true,
                                      "volume": 0.5, "channel": "Music", "playOnAwake": true}]}]})",
                                       "scenes/T.json", LoadMode::Single, &err);
  ASSERT_NE(s, nullptr) << err;
  auto* bgm = s->Find("Bgm")->GetComponent<AudioSource>();
  EXPECT_EQ(bgm->channel, AudioChannel::Music);
  // No frame has run since the load, so playOnAwake has started the music by the time the loader
  // returns.
  EXPECT_TRUE(bgm->IsPlaying());
  EXPECT_EQ(Lines(null->EventsOf(Kind::Play)), (Strings{"Play music/theme 0.5 loop"}));

  Scene* bad = SceneLoader::LoadFromText(
      "U", R"({"format": 1, "objects": [{"name": "X", "components": [{"type": "AudioSource", "clip": "sounds/nope"}]}]})",
      "scenes/U.json", LoadMode::Single, &err);
  // One clip that cannot be found refuses the whole scene, and the error names the scene file, the
  // field and the missing asset.
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(err.find("scenes/U.json"), std::string::npos) << err;
  EXPECT_NE(err.find("AudioSource.clip"), std::string::npos) << err;
  EXPECT_NE(err.find("sounds/nope.sfx: file not found"), std::string::npos) << err;
}

// ---------- the bridge to the platform mixer ----------

// A mixer of two channels that plays nothing; channels end when told.
class FakeOutput : public AudioOutput {
 public:
  struct Ch {
    std::shared_ptr<const PcmClip> clip;
    bool playing = false, paused = false;
    float volume = 1;
    double pos = 0;
  };
  Ch ch[2];
  std::vector<AudioRecord> records;
  int ChannelCount() const override { return 2; }
  int Play(std::shared_ptr<const PcmClip> clip, int channel, float volume, bool) override {
    // A negative channel asks for the first free one. A channel given by number is taken even if
    // it is playing, and -1 says that none was free.
    for (int i = 0; i < 2; ++i)
      if ((channel < 0 && !ch[i].playing) || channel == i) {
        // Replaces the whole record, so a reused channel starts at position 0 and not paused.
        ch[i] = {clip, true, false, volume, 0};
        return i;
      }
    return -1;
  }
  void Stop(int c) override { ch[c].playing = false; }
  void StopAll() override { ch[0].playing = ch[1].playing = false; }
  void Pause(int c) override { ch[c].paused = true; }
  void Resume(int c) override { ch[c].paused = false; }
  void SetVolume(int c, float v) override { ch[c].volume = v; }
  bool IsPlaying(int c) const override { return ch[c].playing; }
  bool IsPaused(int c) const override { return ch[c].paused; }
  double Position(int c) const override { return ch[c].pos; }
  void PauseDevice(bool) override {}
  void Step(double s) override {
    // Moves the positions but never ends a sound, so a test decides itself when a channel falls
    // silent.
    for (auto& c : ch)
      if (c.playing && !c.paused) c.pos += s;
  }
  bool IsNull() const override { return true; }
  const std::vector<AudioRecord>& Records() const override { return records; }
  void ClearRecords() override {}
};

TEST(OutputAudioBackend, StaleVoicesReadAsFinished) {
  FakeOutput out;
  OutputAudioBackend b(out);
  AudioClipRef clip = Clip("c", 1.0f);
  int v1 = b.Play(clip, {});
  int v2 = b.Play(clip, {});
  // The back end turns the mixer's -1 into voice 0, which is why the tests take a voice above 0 as
  // started.
  EXPECT_EQ(b.Play(clip, {}), 0);  // no free channel
  EXPECT_TRUE(b.IsPlaying(v1));
  out.ch[0].playing = false;  // the mixer finished it
  int v3 = b.Play(clip, {});  // takes channel 0 again
  // v1 and v3 have the same channel but are different voices. Calls with the old voice must do
  // nothing, or a source holding on to a finished sound would change or stop someone else's.
  EXPECT_FALSE(b.IsPlaying(v1));
  b.SetVolume(v1, 0.1f);  // must not touch the new sound
  EXPECT_FLOAT_EQ(out.ch[0].volume, 1);
  b.Stop(v1);
  EXPECT_TRUE(b.IsPlaying(v3));
  EXPECT_TRUE(b.IsPlaying(v2));

  // A start part-way in plays the tail and reports the position in the whole clip.
  b.Stop(v2);
  VoiceStart at;
  at.startTime = 0.25f;
  int v4 = b.Play(clip, at);
  ASSERT_GT(v4, 0);
  // Stopping v2 freed channel 1. The mixer is handed a shorter clip holding the last 0.75 s, so
  // its own position starts at 0.
  EXPECT_EQ(out.ch[1].clip->samples.size(), static_cast<size_t>(0.75 * kSampleRate));
  b.Update(0.5f);
  // The back end adds the 0.25 s it skipped to the 0.5 s the mixer played.
  EXPECT_NEAR(b.Position(v4), 0.75f, 1e-4);
  b.SetPaused(v4, true);
  EXPECT_TRUE(out.ch[1].paused);
}

// A song whose samples are still being made: the recorder (headless) plays
// it at once with its known length, the same calls at the same times as a
// finished one; a device starts it the frame the samples exist.
TEST(AudioRendering, UnrenderedSongPlaysOnTimeHeadlessAndLateOnADevice) {
  // The gate holds back rendering until the test opens it. A shared_future can be copied, so the
  // render function can keep one of its own.
  auto gate = std::make_shared<std::promise<void>>();
  std::shared_future<void> open = gate->get_future().share();
  const size_t count = kSampleRate * 2;
  auto make = [&] {
    return AudioClip::Rendered("music/slow", "slow", count, kSampleRate, true, [open, count] {
      open.wait();
      PcmClip pcm;
      pcm.name = "slow";
      pcm.loop = true;
      pcm.samples.assign(count, 100);
      return pcm;
    });
  };
  AudioClipRef clip = make();
  ASSERT_FALSE(clip->Ready());
  // Count and length come from the number given up front, not from the samples, which do not exist
  // yet.
  EXPECT_EQ(clip->SampleCount(), count);
  EXPECT_FLOAT_EQ(clip->Length(), 2.0f);

  std::unique_ptr<AudioOutput> recorder = CreateNullAudio(4);
  OutputAudioBackend headless(*recorder);
  int v = headless.Play(clip, {0.5f, 1, true});
  ASSERT_GT(v, 0);
  EXPECT_TRUE(headless.IsPlaying(v));
  // The recorder's clock moves on as if the samples were there. Had any of these calls waited for
  // them, the test would hang, because the gate opens only further down.
  headless.Update(0.5f);
  EXPECT_NEAR(headless.Position(v), 0.5f, 1e-4);
  ASSERT_EQ(recorder->Records().size(), 1u);
  EXPECT_EQ(recorder->Records()[0].clip, "slow");
  EXPECT_TRUE(recorder->Records()[0].loop);
  EXPECT_FALSE(clip->Ready());  // nothing above waited for the worker

  // A device output (not the recorder) waits for the samples instead.
  struct Device : public AudioOutput {
    std::vector<std::string> plays;
    int ChannelCount() const override { return 4; }
    int Play(std::shared_ptr<const PcmClip> c, int, float, bool) override {
      // Noting the sample count shows whether the device was given the finished clip.
      plays.push_back(c->name + " " + std::to_string(c->samples.size()));
      return 0;
    }
    void Stop(int) override {}
    void StopAll() override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
    // Reports playing once anything has been handed over. Until then the back end has to answer
    // for a waiting voice itself.
    bool IsPlaying(int) const override { return !plays.empty(); }
    bool IsPaused(int) const override { return false; }
    double Position(int) const override { return 0; }
    void PauseDevice(bool) override {}
    void Step(double) override {}
    bool IsNull() const override { return false; }
    const std::vector<AudioRecord>& Records() const override { return none; }
    void ClearRecords() override {}
    std::vector<AudioRecord> none;
  } device;
  OutputAudioBackend real(device, false);
  int w = real.Play(clip, {1, 1, true});
  // The voice is valid and counts as playing although the device has received nothing.
  ASSERT_GT(w, 0);
  EXPECT_TRUE(real.IsPlaying(w));
  real.Update(1 / 60.0f);
  EXPECT_TRUE(device.plays.empty());
  gate->set_value();
  // Waits for the worker after the gate opens, so that the samples are certain to exist when the
  // next Update looks for them.
  clip->Pcm();
  real.Update(1 / 60.0f);
  // Handed over once, with all its samples: the song starts from its beginning although it had to
  // wait.
  EXPECT_EQ(device.plays, (std::vector<std::string>{"slow " + std::to_string(count)}));
  EXPECT_TRUE(real.IsPlaying(w));
}

// Songs announce the length they render to, loop or not.
TEST(AudioRendering, SongLengthIsKnownBeforeRendering) {
  // A looping song, one that ends with a release tail and has a rest in it, and one with no voice
  // at all, where both counts must still agree.
  for (const char* text : {"tempo 120\nvoice a square\na: C4 4 D4 8\n",
                           "tempo 90\nloop off\nvoice a sine release 0.5\na: C4 4 R 8 E4 16\n", "tempo 120\n"}) {
    SongParse p = ParseSong(text, "t.song");
    // The announced count is what a song clip reports before its samples exist, so a difference
    // would give it a wrong length until then.
    EXPECT_EQ(RenderSong(p.song).samples.size(), SongSampleCount(p.song)) << text;
  }
}

}  // namespace
}  // namespace rt
