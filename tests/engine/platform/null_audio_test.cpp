/*
 * Checks the silent audio output, which plays nothing but keeps positions, channel states and a
 * list of records. Time moves only through Step, so the tests set exact moments without waiting.
 * Each test gets a new output with four channels, whose clock starts at 0.
 */
#include <gtest/gtest.h>

#include "engine/platform/audio_output.h"

namespace rt {
namespace {

std::shared_ptr<const PcmClip> Clip(const std::string& name, float seconds) {
  auto c = std::make_shared<PcmClip>();
  c->name = name;
  // Silence of the wanted length; zero seconds leave no samples, which Play refuses.
  c->samples.assign(static_cast<size_t>(seconds * c->sampleRate), 0);
  return c;
}

class NullAudioTest : public ::testing::Test {
 protected:
  std::unique_ptr<AudioOutput> audio = CreateNullAudio(4);
};

TEST_F(NullAudioTest, PlaysKeepTimeByStepsAndEndOnTheirOwn) {
  EXPECT_TRUE(audio->IsNull());
  // Channel -1 asks for a free one, and the first is 0.
  int ch = audio->Play(Clip("tap", 0.5f), -1, 0.8f);
  EXPECT_EQ(ch, 0);
  EXPECT_TRUE(audio->IsPlaying(ch));
  audio->Step(0.2);
  EXPECT_NEAR(audio->Position(ch), 0.2, 1e-9);
  audio->Step(0.31);
  // 0.2 + 0.31 = 0.51 is past the clip's 0.5 seconds. Ending by itself adds no record.
  EXPECT_FALSE(audio->IsPlaying(ch));
  EXPECT_EQ(audio->Position(ch), 0);
  ASSERT_EQ(audio->Records().size(), 1u);
  const AudioRecord& r = audio->Records()[0];
  EXPECT_EQ(r.kind, AudioRecord::Kind::Play);
  EXPECT_EQ(r.clip, "tap");
  EXPECT_FLOAT_EQ(r.volume, 0.8f);
  EXPECT_EQ(r.time, 0);
}

TEST_F(NullAudioTest, LoopsWrapPauseFreezesStopIsRecorded) {
  int ch = audio->Play(Clip("bgm", 1.0f), 2, 1, true);
  EXPECT_EQ(ch, 2);
  audio->Step(2.25);
  EXPECT_TRUE(audio->IsPlaying(ch));
  // 2.25 seconds in a one second loop leave 0.25 after two wraps.
  EXPECT_NEAR(audio->Position(ch), 0.25, 1e-6);
  audio->Pause(ch);
  audio->Step(1);
  EXPECT_TRUE(audio->IsPaused(ch));
  EXPECT_NEAR(audio->Position(ch), 0.25, 1e-6);
  audio->Resume(ch);
  audio->SetVolume(ch, 0.5f);
  audio->Stop(ch);
  EXPECT_FALSE(audio->IsPlaying(ch));
  std::vector<AudioRecord::Kind> kinds;
  for (auto& r : audio->Records()) kinds.push_back(r.kind);
  using K = AudioRecord::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::Pause, K::Resume, K::Volume, K::Stop}));
  EXPECT_EQ(audio->Records().back().clip, "bgm");
  // The output's clock runs on while a channel is paused: 2.25 + 1 = 3.25.
  EXPECT_NEAR(audio->Records().back().time, 3.25, 1e-9);
  audio->ClearRecords();
  EXPECT_TRUE(audio->Records().empty());
}

TEST_F(NullAudioTest, ChannelChoiceAndRefusals) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(audio->Play(Clip("s", 1)), i);
  EXPECT_EQ(audio->Play(Clip("s", 1)), -1);      // all busy
  EXPECT_EQ(audio->Play(Clip("s", 1), 9), -1);   // no such channel
  EXPECT_EQ(audio->Play(nullptr), -1);
  EXPECT_EQ(audio->Play(Clip("empty", 0), 0), -1);
  EXPECT_EQ(audio->Play(Clip("again", 1), 1), 1);  // a named channel is taken over
  audio->PauseDevice(true);
  // Five seconds would end these one second clips, but a paused device holds them all.
  audio->Step(5);
  EXPECT_TRUE(audio->IsPlaying(1));
  audio->PauseDevice(false);
  audio->StopAll();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(audio->IsPlaying(i));
  // Calls on bad channels do nothing.
  audio->Stop(-1);
  audio->Pause(7);
  EXPECT_EQ(audio->Position(7), 0);
}

}  // namespace
}  // namespace rt
