#pragma once
// A looping sound that plays while a pop-up is open (a record inside a pop-up component).
#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"

class PopEvent;
class AudioSourcePool;

struct PopSoundLoopOnOffer {
  rt::AudioClipRef loopClip;
  rt::Ref<AudioSourcePool> loopPool;  // run time: the pooled source playing it

  void LoopSoundOn();
  void LoopSoundOff();
  // Hooks the loop onto the pop-up's open and close actions. The condition (or
  // none) is asked anew at every opening and closing.
  void AddStaticAction(PopEvent* popEvent, std::function<bool()> condition = nullptr);

  static void RtReflect(rt::TypeBuilder<PopSoundLoopOnOffer>& b);
};
