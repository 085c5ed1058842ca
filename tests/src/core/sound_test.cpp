// Sound: the repeat window of filtered plays, the music and effect switches,
// music changes and fades, and the pooled sources.
#include <gtest/gtest.h>

#include "GameCoreTestWorld.h"
#include "core/AudioSourcePool.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/scene/loader.h"

namespace {

// Fixture that runs the sound manager on a null backend, which records the starts of clips instead
// of sounding them. Tests count starts by clip name, read volume, mute and clip from the sources,
// and use Seconds to move through windows and fades.
class SoundTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    // Installed before the manager's prefab is made, so that its sources report to this backend.
    backend = rt::Audio::UseNullBackend();
    dm = MakeDataManager();
    gm = MakeGameManager();
    std::string error;
    rt::GameObject* go = rt::SceneLoader::InstantiatePrefab("SoundManager", nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    sm = go->GetComponent<SoundManager>();
    ASSERT_NE(sm, nullptr);
    sm->Init();
    // The lengths matter: the door's 0.4 s lets a play-once source run out within a test, while
    // the 3 s songs last long enough to be faded or replaced midway.
    tap = MakeClip("test/tap", 0.05f);
    door = MakeClip("test/door", 0.4f);
    loopClip = MakeClip("test/loop", 1.0f);
    song = MakeClip("test/songA", 3.0f);
    song2 = MakeClip("test/songB", 3.0f);
  }
  // Builds a clip of constant samples at 44100 per second, so 0.05 s gives 2205 of them. Starts
  // are counted by name, so each clip needs a name of its own.
  static rt::AudioClipRef MakeClip(const std::string& name, float seconds) {
    return rt::AudioClip::FromSamples(name, std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 100));
  }
  int Starts(const rt::AudioClipRef& c) { return backend->CountStarts(c->Name()); }
  rt::AudioSource* Shared() { return sm->myGlobalEffectAudioSourceUnit.myAudioSource.Get(); }
  rt::AudioSource* Music() { return sm->BGMAudioSource.Get(); }

  rt::NullAudioBackend* backend = nullptr;
  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
  SoundManager* sm = nullptr;
  rt::AudioClipRef tap, door, loopClip, song, song2;
};

// The window is 0.1 s with its end left out: a repeat after 0.099 s is swallowed, and one after
// exactly 0.1 s sounds again.
TEST_F(SoundTest, TheSameClipInsideTheWindowSoundsOnce) {
  struct Case {
    const char* name;
    double gap;
    int starts;
  };
  const std::vector<Case> cases = {
      {"same moment", 0.0, 1}, {"0.05 s", 0.05, 1}, {"0.099 s", 0.099, 1}, {"0.1 s", 0.1, 2}, {"0.15 s", 0.15, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this wait the case's first play could fall into the window of the case before and be
    // swallowed.
    Seconds(0.5);  // leave the previous case's window
    backend->ClearEvents();
    EXPECT_EQ(SoundExtensions::FilterPlay(tap), tap);
    // For a gap of zero no frame may run, so that both plays share the same moment.
    if (c.gap > 0) Seconds(c.gap);
    SoundExtensions::FilterPlay(tap);
    EXPECT_EQ(Starts(tap), c.starts);
  }
}

TEST_F(SoundTest, TheWindowIsPerClipAndPerSource) {
  SoundExtensions::FilterPlay(tap);
  SoundExtensions::FilterPlay(door);
  EXPECT_EQ(Starts(tap), 1);
  EXPECT_EQ(Starts(door), 1) << "two different clips at the same moment both sound";
  AudioSourcePool* pooled = SoundExtensions::PopLoopPlay(loopClip);
  ASSERT_NE(pooled, nullptr);
  // The tap has just played on the shared source and no time has passed, so a second start shows
  // that the window belongs to the source as well as to the clip.
  SoundExtensions::FilterPlay(tap, pooled);
  EXPECT_EQ(Starts(tap), 2) << "the same clip may sound at once on another source";
  // A null clip is accepted by all three calls and gives back null.
  EXPECT_EQ(SoundExtensions::FilterPlay(nullptr), nullptr);
  EXPECT_EQ(SoundExtensions::PopPlay(nullptr), nullptr);
  EXPECT_EQ(SoundExtensions::PopLoopPlay(nullptr), nullptr);
}

// At time scale 0 the game clock stands still, so the second play can sound only if the 0.2 s are
// measured in real time.
TEST_F(SoundTest, TheWindowRunsOnRealTimeWhileTheGameIsPaused) {
  rt::Time::SetTimeScale(0);
  SoundExtensions::FilterPlay(tap);
  Seconds(0.2);
  SoundExtensions::FilterPlay(tap);
  // The time scale is global, so it is put back for whatever runs next.
  rt::Time::SetTimeScale(1);
  EXPECT_EQ(Starts(tap), 2);
}

TEST_F(SoundTest, MusicSwitchMutesTheMusicAndIsSaved) {
  sm->BgmPlay(song, 0.8f, true);
  sm->BgmOnSet(false);
  EXPECT_TRUE(Music()->mute);
  EXPECT_TRUE(Music()->IsPlaying()) << "muted, not stopped: turning it on resumes where it is";
  // The fallback is true, so a false here must come from the store.
  EXPECT_FALSE(dm->GetBool("system.bgmOnOff", true));
  sm->BgmOnSet(true);
  EXPECT_FALSE(Music()->mute);
  // The saved switch is applied at start-up, and the music is stopped there.
  sm->BgmOnSet(false);
  // Drops the cached switch so that Init has to read it from the store, as it would at start-up.
  sm->bgmOnOffSaver.SetNotInit();
  sm->Init();
  EXPECT_TRUE(Music()->mute);
  EXPECT_FALSE(Music()->IsPlaying());
  EXPECT_FALSE(sm->isBgmOn);
}

// The switch reaches the shared source at once and pooled sources when they are
// next taken; a source already in use keeps the state it was taken with.
TEST_F(SoundTest, EffectSwitchReachesTheSharedSourceAtOnceAndPooledSourcesFromTheirNextUse) {
  AudioSourcePool* loopBefore = SoundExtensions::PopLoopPlay(loopClip);
  ASSERT_NE(loopBefore, nullptr);
  EXPECT_FALSE(loopBefore->Source()->mute);
  sm->EffectOnSet(false);
  EXPECT_FALSE(dm->GetBool("system.effectOnOff", true));
  EXPECT_TRUE(Shared()->mute);
  EXPECT_FALSE(loopBefore->Source()->mute) << "a loop already in use keeps its state";
  AudioSourcePool* once = SoundExtensions::PopPlay(door);
  ASSERT_NE(once, nullptr);
  EXPECT_TRUE(once->Source()->mute) << "a source taken while effects are off starts muted";
  sm->EffectOnSet(true);
  EXPECT_FALSE(Shared()->mute) << "the shared source is unmuted at once";
  EXPECT_TRUE(once->Source()->mute) << "in use: unmuted only from its next use";
  // Hands the source back. Mute is set when a source is taken, so the next PopPlay applies the
  // switch as it stands then.
  once->DisableObject();
  AudioSourcePool* again = SoundExtensions::PopPlay(door);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->Source()->mute) << "taken after the switch came back on";
}

// The third argument is the filter. With it, asking for the clip already playing changes the
// volume and keeps the position; without it the clip starts again.
TEST_F(SoundTest, FilteredMusicKeepsPlayingWhereItIs) {
  sm->BgmPlay(song, 1.0f, true);
  Seconds(1.0);
  float at = Music()->GetTime();
  EXPECT_GT(at, 0.5f);
  sm->BgmPlay(song, 0.5f, true);
  EXPECT_EQ(Music()->volume, 0.5f);
  EXPECT_GE(Music()->GetTime(), at) << "the same clip is not restarted";
  EXPECT_EQ(backend->CountStarts(song->Name()), 1);
  sm->BgmPlay(song, 1.0f, false);
  EXPECT_EQ(backend->CountStarts(song->Name()), 2) << "without the filter it starts again";
}

TEST_F(SoundTest, AFadeOutOvertakenByNewMusicNeitherStopsNorSilencesIt) {
  sm->BgmPlay(song, 1.0f, true);
  sm->BgmFadeOut(0.5f);
  Seconds(0.2);
  sm->BgmPlay(song2, 1.0f, false);
  // 0.2 + 0.6 = 0.8 s after the 0.5 s fade began, so a fade still alive would have stopped or
  // silenced the new song by now.
  Seconds(0.6);
  EXPECT_TRUE(Music()->IsPlaying());
  EXPECT_EQ(Music()->clip, song2);
  EXPECT_EQ(Music()->volume, 1.0f);
  // A fade-out left alone stops the music at its end.
  sm->BgmFadeOut(0.3f);
  Seconds(0.4);
  EXPECT_FALSE(Music()->IsPlaying());
  // The end of the fade also lets go of the clip, not just the playback.
  EXPECT_EQ(Music()->clip, nullptr);
}

TEST_F(SoundTest, FadeInRisesFromSilence) {
  sm->BgmPlay(song, 1.0f, true);
  sm->BgmFadeIn(0.4f);
  // BgmPlay had set the volume to 1, so a low value after one frame shows that the fade starts
  // from the bottom.
  Frame();
  EXPECT_LT(Music()->volume, 0.2f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Music()->volume, 1.0f);
}

// Makes the same call twice. That it stops the music once the lock is off proves that the lock was
// what kept the song before.
TEST_F(SoundTest, MusicChangesAreLockedWhileBgmChangeLockHolds) {
  gm->gameState = GameManager::GameState::Stage;
  sm->BgmPlay(song, 1.0f, true);
  sm->bgmChangeLock = true;
  sm->PlayTargetBgm();  // no stage here: the section would have no music
  EXPECT_EQ(Music()->clip, song);
  EXPECT_TRUE(Music()->IsPlaying());
  sm->bgmChangeLock = false;
  sm->PlayTargetBgm();
  EXPECT_FALSE(Music()->IsPlaying()) << "a section without music stops it";
}

// Follows a pooled source through one use: active with a start time, then freed at the end of its
// clip with pitch, volume and loop back at their defaults for the next user.
TEST_F(SoundTest, PlayOnceSourceGoesBackByItselfCleanly) {
  AudioSourcePool* s = SoundExtensions::PopPlay(door);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isActive);
  EXPECT_GE(s->startTime, 0);
  // Changed so that the reset can be seen. Played at 1.5, the 0.4 s clip lasts about 0.27 s, so
  // the source is still busy at 0.2 s and free by 0.6 s.
  s->Source()->SetPitch(1.5f);
  Seconds(0.2);
  EXPECT_TRUE(s->isActive);
  Seconds(0.4);
  EXPECT_FALSE(s->isActive);
  // -1 marks a source that is not in use; a running one has a start time of 0 or more.
  EXPECT_EQ(s->startTime, -1);
  EXPECT_FALSE(s->Obj()->ActiveSelf());
  EXPECT_EQ(s->Source()->pitch, 1.0f);
  EXPECT_EQ(s->Source()->volume, 1.0f);
  EXPECT_FALSE(s->Source()->loop);
  EXPECT_EQ(SoundExtensions::PopPlay(tap), s) << "the freed source is reused";
}

TEST_F(SoundTest, FadingOutAPlayOnceClip) {
  // 0.4 s clip: with 0.3 s left, a 0.5 s fade does nothing.
  AudioSourcePool* s = SoundExtensions::PopPlay(door);
  Seconds(0.1);
  s->FadeOutPlayingOnceClip(0.5f);
  EXPECT_EQ(s->Source()->volume, 1.0f);
  // 0.1 + 0.4 = 0.5 s is past the clip's 0.4 s, so the source was freed by the clip's end and not
  // by the fade.
  Seconds(0.4);
  EXPECT_FALSE(s->isActive) << "it ended by itself";
  // 3 s clip: with plenty left it fades over 0.5 s and frees the source.
  AudioSourcePool* l = SoundExtensions::PopPlay(song);
  Seconds(0.5);
  l->FadeOutPlayingOnceClip(0.5f);
  // Half of the 0.5 s fade: the volume has clearly dropped but the source is still in use. At 0.6
  // s the fade is over and the volume is back at 1 for the next use.
  Seconds(0.25);
  EXPECT_TRUE(l->isActive);
  EXPECT_LT(l->Source()->volume, 0.7f);
  Seconds(0.35);
  EXPECT_FALSE(l->isActive);
  EXPECT_EQ(l->Source()->volume, 1.0f);
}

TEST_F(SoundTest, TryDisableObjectHandsBackOnceAndClearsTheHolder) {
  rt::Ref<AudioSourcePool> holder = SoundExtensions::PopLoopPlay(loopClip);
  PoolingManagerBase* pool = sm->AudioSourcePoolManager.Get();
  // popList holds the sources in use and poolList the free ones.
  ASSERT_EQ(pool->popList.size(), 1u);
  sm->TryDisableObject(holder);
  EXPECT_EQ(holder.Get(), nullptr);
  EXPECT_TRUE(pool->popList.empty());
  // The first call emptied the holder, so this one finds nothing to do. Handing the source back
  // twice would put it in poolList twice, and two users could then share it.
  sm->TryDisableObject(holder);
  EXPECT_EQ(pool->poolList.size(), 1u);
}

TEST_F(SoundTest, FadeInOutShapesTheVolume) {
  AudioSourcePool* s = SoundExtensions::PopLoopPlay(loopClip);
  s->PlayFadeInOut(2.0f, 1.0f);  // up over 0.5 s, hold, down over 0.5 s from 2.0 s
  // The readings fall at 0.6 s, after the rise; at 1.6 s, during the hold; and at 2.6 s, after the
  // fall that ends at 2.5 s.
  Seconds(0.6);
  EXPECT_FLOAT_EQ(s->Source()->volume, 1.0f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(s->Source()->volume, 1.0f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(s->Source()->volume, 0.0f);
  EXPECT_TRUE(s->isActive) << "the caller hands it back";
}

}  // namespace
