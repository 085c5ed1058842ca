/*
 * Shows a bubble that hops once and then either stays up or hides after a wait. Each of the two
 * ways to play it keeps its own routine handle, so a repeated call stops the earlier run first.
 */
#pragma once
// The exclamation bubble that hops in over a character.
#include <memory>

#include "engine/core/math.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}

class FieldSpBubbleJump : public rt::Component {
  RT_COMPONENT(FieldSpBubbleJump)
 public:
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::SpritePtr upSprite;
  rt::SpritePtr idleSprite;
  rt::SpritePtr downSprite;
  rt::AudioClipRef eurekaClip;
  rt::RoutineHandle onCor;
  rt::RoutineHandle jumpCor;

  rt::RoutineHandle PlayOnAnimation(rt::Vec3 target);
  rt::RoutineHandle PlayJumpAnimation(float waitTime);
  void PlayJumpAnimationBound(float waitTime);  // scene-bound form

 private:
  rt::Routine HopRoutine(rt::Vec3 target);
  rt::Routine JumpRoutine(float waitTime);
  // Without myTrf set, the component's own object is the one moved, shown and hidden.
  rt::GameObject* Trf() const { return myTrf ? myTrf.Get() : gameObject(); }
  void SetSprite(const rt::SpritePtr& s);
};
