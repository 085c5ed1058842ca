#pragma once
// The play operations every other part calls.
#include "engine/audio/audio_clip.h"

class AudioSourcePool;
class SoundManager;

class SoundExtensions {
 public:
  // Once on the shared effect source; the same clip again within
  // SoundManager::preventTime is dropped. A null clip plays nothing.
  static rt::AudioClipRef FilterPlay(const rt::AudioClipRef& clip);
  static rt::AudioClipRef FilterPlay(const rt::AudioClipRef& clip, AudioSourcePool* source);
  // FilterPlay of one of SoundManager's common clips (nothing without sound).
  static void PlayCommon(rt::AudioClipRef SoundManager::*clip);
  // A pooled source playing the clip once; it goes back by itself at the end. Null for no clip.
  static AudioSourcePool* PopPlay(const rt::AudioClipRef& clip);
  // A pooled source looping the clip; the caller hands it back. Null for no clip.
  static AudioSourcePool* PopLoopPlay(const rt::AudioClipRef& clip);
};
