#pragma once
// A pooled audio source for effects that need their own volume, loop or fade.
#include "core/AudioSourceUnit.h"
#include "core/PoolObjectBase.h"
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

class AudioSourcePool : public PoolObjectBase {
  RT_COMPONENT(AudioSourcePool)
 public:
  AudioSourceUnit myAudioSourceUnit;
  bool isActive = false;   // in use
  bool isEffect = false;   // the flag given when taken
  double startTime = -1;   // game time when taken; -1 while free
  bool isPause = false;
  rt::RoutineHandle playOnceRoutine;

  void ActiveObject(bool isTargetEffect);
  void PlayOnce(const rt::AudioClipRef& clip, bool isTargetEffect);
  void LoopPlay(const rt::AudioClipRef& clip, bool isTargetEffect);
  rt::TweenHandle PlayFadeInOut(float fullTime, float inOutTime);
  void FadeOutPlayingOnceClip(float fadeTime);
  void FadeOutDisable(float targetTime);
  void DoPause();
  void DoUnPause();
  void DisableObject() override;

  // Its audio source (found on its own object when the unit names none).
  rt::AudioSource* Source();

  void Awake() override;

 private:
  rt::Routine PlayOnceRoutine(rt::AudioClipRef clip);
  rt::TweenHandle FadeVolume(float to, float duration);
};
