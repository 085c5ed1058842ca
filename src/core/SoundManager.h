#pragma once
// Sound: one music source, one shared effect source, a pool of extra sources,
// the player's music and effect switches, and the table of common clips.
#include <string>

#include "core/AudioSourceUnit.h"
#include "core/BoolSaver.h"
#include "core/MySingleton.h"
#include "core/PoolingManagerBase.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

class AudioSourcePool;

class SoundManager : public MySingleton<SoundManager> {
  RT_COMPONENT(SoundManager)
 public:
  static inline float preventTime = 0.1f;

  BoolSaver bgmOnOffSaver{"system.bgmOnOff", true, false, true};
  BoolSaver effectOnOffSaver{"system.effectOnOff", true, false, true};
  AudioSourceUnit myGlobalEffectAudioSourceUnit;
  rt::Ref<rt::AudioSource> BGMAudioSource;
  bool bgmChangeLock = false;
  bool isBgmOn = false;  // run time
  rt::Ref<PoolingManagerBase> AudioSourcePoolManager;

  rt::AudioClipRef pushButtonClip;
  rt::AudioClipRef colorButtonClip;
  rt::AudioClipRef closeBackButtonClip;
  rt::AudioClipRef tapClip;
  rt::AudioClipRef whickClip;
  rt::AudioClipRef errorClip;
  rt::AudioClipRef trashCanClip;
  rt::AudioClipRef getItemClip;
  rt::AudioClipRef woodDoorHitClip;
  rt::AudioClipRef woodDoorOpenClip;
  rt::AudioClipRef woodDoorCloseClip;
  rt::AudioClipRef itemStackPushSound;
  rt::AudioClipRef jumpingUpClip;
  rt::AudioClipRef buyClip;
  rt::AudioClipRef coinClip;
  rt::AudioClipRef footstepClip;

  void Init();
  void LoadSoundSetting();
  void BgmOnSet(bool isOn);
  void EffectOnSet(bool isOn);
  void BgmPlay(const rt::AudioClipRef& clip, float volume, bool isFilter);
  // By clip name ("music/school"); an empty or unknown name plays nothing.
  void BgmPlay(const std::string& clipName, float volume, bool isFilter);
  void BgmStop();
  rt::TweenHandle BgmFadeOut(float duration);
  rt::TweenHandle BgmFadeIn(float duration);
  // The current section's music (in a stage, unless bgmChangeLock holds).
  void PlayTargetBgm();
  // Hands the held pooled source back once and clears the holder.
  void TryDisableObject(rt::Ref<AudioSourcePool>& source);

  bool IsEffectOn() { return effectOnOffSaver.GetValue(); }
  bool IsBgmOn() { return bgmOnOffSaver.GetValue(); }
  // Setters (buttons bound in scenes).
  void SetBgmOn(bool isOn) { BgmOnSet(isOn); }
  void SetEffectOn(bool isOn) { EffectOnSet(isOn); }

 protected:
  void SingletonAwake() override;
};
