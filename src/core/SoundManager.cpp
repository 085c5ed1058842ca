/*
 * Runs the music source and the player's sound switches. Init applies the saved switches as mutes
 * and leaves the music stopped; PlayTargetBgm later walks from the game state to the current
 * section and hands its clip to BgmPlay. Playing, stopping and fading share one source, and they
 * kill its running tweens first so that two volume changes do not compete. isBgmOn is set by
 * playing and cleared by a stop or fade-out, whose completion checks it.
 */
#include "core/SoundManager.h"

#include "core/AudioSourcePool.h"
#include "core/GameManager.h"
#include "engine/core/log.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stage/layout/StageInformation.h"

RT_REGISTER(SoundManager) {
  RT_FIELD(bgmOnOffSaver);
  RT_FIELD(effectOnOffSaver);
  RT_FIELD(myGlobalEffectAudioSourceUnit);
  RT_FIELD(BGMAudioSource);
  RT_FIELD(AudioSourcePoolManager);
  RT_FIELD(pushButtonClip);
  RT_FIELD(colorButtonClip);
  RT_FIELD(closeBackButtonClip);
  RT_FIELD(tapClip);
  RT_FIELD(whickClip);
  RT_FIELD(errorClip);
  RT_FIELD(trashCanClip);
  RT_FIELD(getItemClip);
  RT_FIELD(woodDoorHitClip);
  RT_FIELD(woodDoorOpenClip);
  RT_FIELD(woodDoorCloseClip);
  RT_FIELD(itemStackPushSound);
  RT_FIELD(jumpingUpClip);
  RT_FIELD(buyClip);
  RT_FIELD(coinClip);
  RT_FIELD(footstepClip);
  // Bound under the names BgmOnSet and EffectOnSet, while the calls enter through the wrappers
  // that forward to those methods.
  b.Method("BgmOnSet", &SoundManager::SetBgmOn);
  b.Method("EffectOnSet", &SoundManager::SetEffectOn);
  RT_METHOD(BgmStop);
  RT_METHOD(PlayTargetBgm);
}

void SoundManager::SingletonAwake() {
  // The music source is on the music channel whatever the scene data says.
  if (rt::AudioSource* bgm = BGMAudioSource.Get()) bgm->channel = rt::AudioChannel::Music;
}

void SoundManager::Init() { LoadSoundSetting(); }

// The store must exist by now: without it GetValue returns the default, and the setter then caches
// that as the value, so the saved choice would not be read afterwards.
void SoundManager::LoadSoundSetting() {
  BgmOnSet(bgmOnOffSaver.GetValue());
  EffectOnSet(effectOnOffSaver.GetValue());
  BgmStop();
}

void SoundManager::BgmOnSet(bool isOn) {
  bgmOnOffSaver.SetValue(isOn);
  // Muting does not stop the source, so music started with the switch off is heard once it is
  // turned on.
  if (rt::AudioSource* bgm = BGMAudioSource.Get()) bgm->SetMute(!isOn);
}

void SoundManager::EffectOnSet(bool isOn) {
  effectOnOffSaver.SetValue(isOn);
  if (rt::AudioSource* src = myGlobalEffectAudioSourceUnit.myAudioSource.Get()) src->SetMute(!isOn);
  // Pooled sources take the switch when they are next taken; one already in
  // use keeps the state it was taken with.
}

void SoundManager::BgmStop() {
  isBgmOn = false;
  rt::AudioSource* bgm = BGMAudioSource.Get();
  if (!bgm) return;
  rt::KillTweens(bgm);
  // With the clip cleared, a filtered BgmPlay of the same music no longer sees a match and starts
  // it again.
  bgm->SetClip(nullptr);
  bgm->Stop();
}

void SoundManager::BgmPlay(const rt::AudioClipRef& clip, float volume, bool isFilter) {
  isBgmOn = true;
  rt::AudioSource* bgm = BGMAudioSource.Get();
  if (!bgm) return;
  // A running fade would fight the new volume.
  rt::KillTweens(bgm);
  bgm->SetVolume(volume);
  if (isFilter) {
    // Music that is already set carries on without a restart and takes just the new volume, as
    // when two sections share a clip.
    if (bgm->clip == clip) return;
    bgm->SetClip(clip);
    if (bgm->IsPlaying()) return;
    bgm->Play();
    return;
  }
  bgm->SetClip(clip);
  bgm->Play();
}

void SoundManager::BgmPlay(const std::string& clipName, float volume, bool isFilter) {
  rt::AudioClipRef clip = clipName.empty() ? nullptr : rt::AudioClips::Get(clipName);
  if (!clip) {
    if (!clipName.empty()) rt::LogWarning("SoundManager: no music '{}'", clipName);
    // The current music is left as it is; only an unknown name is logged, not an empty one.
    return;
  }
  BgmPlay(clip, volume, isFilter);
}

rt::TweenHandle SoundManager::BgmFadeOut(float duration) {
  isBgmOn = false;
  rt::AudioSource* bgm = BGMAudioSource.Get();
  if (!bgm) return {};
  rt::KillTweens(bgm);
  // The callbacks run later, so they hold references they can test instead of raw pointers.
  rt::Ref<rt::AudioSource> src = bgm;
  rt::Ref<SoundManager> self = this;
  return rt::DoFloat([src] { return src ? src->volume : 0.0f; },
                     [src](float v) {
                       if (src) src->SetVolume(v);
                     },
                     0, duration)
      .SetEase(rt::Ease::Linear)
      .SetTarget(bgm)
      .SetLink([src] { return static_cast<bool>(src); })
      .OnComplete([self] {
        // A BgmPlay since the fade began has set the flag again, and its music must not be
        // stopped.
        if (self && !self->isBgmOn) self->BgmStop();
      });
}

rt::TweenHandle SoundManager::BgmFadeIn(float duration) {
  rt::AudioSource* bgm = BGMAudioSource.Get();
  if (!bgm) return {};
  rt::KillTweens(bgm);
  // Rises from silence to 1, whatever volume BgmPlay set. No clip is started here, so the music
  // must already be playing to be heard.
  bgm->SetVolume(0);
  rt::Ref<rt::AudioSource> src = bgm;
  return rt::DoFloat([src] { return src ? src->volume : 0.0f; },
                     [src](float v) {
                       if (src) src->SetVolume(v);
                     },
                     1, duration)
      .SetEase(rt::Ease::Linear)
      .SetTarget(bgm)
      .SetLink([src] { return static_cast<bool>(src); });
}

void SoundManager::PlayTargetBgm() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->gameState != GameManager::GameState::Stage || bgmChangeLock) return;
  // A missing link anywhere in this chain ends as an empty name, and so in silence.
  StageInformation* stage = gm->targetStageInformation.Get();
  RoomInformation* room = stage ? stage->targetRoomInformation.Get() : nullptr;
  SectionInformation* section = room ? room->GetTargetSectionInformation() : nullptr;
  std::string name = section ? section->GetTargetClip() : std::string();
  rt::AudioClipRef clip = name.empty() ? nullptr : rt::AudioClips::Get(name);
  BgmPlay(clip, section ? section->GetVolume() : 1.0f, true);
  // BgmPlay sets isBgmOn even for a null clip; this stop puts it back to false.
  if (!clip) BgmStop();
}

void SoundManager::TryDisableObject(rt::Ref<AudioSourcePool>& source) {
  if (AudioSourcePool* s = source.Get()) s->DisableObject();
  // Clearing the caller's reference keeps a second call from disabling a source that may already
  // be in use elsewhere.
  source = nullptr;
}
