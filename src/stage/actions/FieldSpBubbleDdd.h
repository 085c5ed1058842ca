#pragma once
// The dots speech bubble over a character.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

namespace rt {
class Animator;
}

class FieldSpBubbleDdd : public rt::Component {
  RT_COMPONENT(FieldSpBubbleDdd)
 public:
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::Animator> myAnim;  // states "OnPlay", "Idle", "OffPlay"
  rt::AudioClipRef onClip;
  rt::RoutineHandle onOffCor;

  void PlayOnAnimation();
  void SetOn();
  void PlayOffAnimation();
  void SetNotActive();  // called from an animation event
  rt::RoutineHandle PlayOnOffAnimation(float waitTime);
  void PlayOnOffAnimationBound(float waitTime);  // scene-bound form

 private:
  rt::Routine OnOffRoutine(float waitTime);
  rt::GameObject* Trf() const { return myTrf ? myTrf.Get() : gameObject(); }
};
