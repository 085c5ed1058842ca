#pragma once
// The wind-up cymbal monkey as shown in the hero's hands: its "Play"
// animation clashes the cymbals, and the clash may wake the sleeper.
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"

namespace rt {
class Animator;
}
class EventActionSubwaySleepboy;

class CymbalsMonkey : public rt::Component {
  RT_COMPONENT(CymbalsMonkey)
 public:
  rt::Ref<rt::Animator> monkeyAnim;
  rt::Ref<EventActionSubwaySleepboy> subwaySleepboy;
  rt::AudioClipRef soundClip;

  void PlayCymbals();
  void MakeSound();
};
