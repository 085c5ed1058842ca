#pragma once
// The dog: barks once when the hero reaches it, and not again until the bark's
// animation has ended (its end event calls SetNotShout).
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

namespace rt {
class Animator;
}

class BuildObjectDog : public EventAction {
  RT_COMPONENT(BuildObjectDog)
 public:
  rt::Ref<rt::Animator> myAnim;
  std::string doShoutStr = "DoShout";
  rt::AudioClipRef dogShoutClip;
  bool isShouting = false;

  void StartEventAction() override;
  void SetNotShout();
};
