#pragma once
// An audio source with the clips it played during the last `SoundManager::preventTime`
// seconds: the same clip asked for again inside that window is dropped.
#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

struct AudioSourceUnit {
  rt::Ref<rt::AudioSource> myAudioSource;
  // Clip -> when it last sounded here (unscaled seconds).
  std::map<const rt::AudioClip*, double> playingClips;

  // Plays the clip once over whatever plays, unless it sounded here within the window.
  // True when it sounded.
  bool PlayClip(const rt::AudioClipRef& clip);
  void RemoveClip(const rt::AudioClipRef& clip);
  bool IsInWindow(const rt::AudioClip* clip);

  static void RtReflect(rt::TypeBuilder<AudioSourceUnit>& b);
};
