/*
 * Moves a bubble up and back down once, swapping its sprite on the way, and can hide it after a
 * wait. The timed form starts the hop and its own countdown side by side.
 */
#include "stage/actions/FieldSpBubbleJump.h"

#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(FieldSpBubbleJump) {
  RT_FIELD(myTrf);
  RT_FIELD(myRen);
  RT_FIELD(upSprite);
  RT_FIELD(idleSprite);
  RT_FIELD(downSprite);
  RT_FIELD(eurekaClip);
  b.Method("PlayJumpAnimation", &FieldSpBubbleJump::PlayJumpAnimationBound);
}

void FieldSpBubbleJump::SetSprite(const rt::SpritePtr& s) {
  if (myRen) myRen->sprite = s;
}

rt::RoutineHandle FieldSpBubbleJump::PlayOnAnimation(rt::Vec3 target) {
  Trf()->transform.SetPosition(target);
  Trf()->SetActive(true);
  if (onCor) onCor.Stop();
  onCor = StartRoutine(HopRoutine(target));
  return onCor;
}

rt::Routine FieldSpBubbleJump::HopRoutine(rt::Vec3 target) {
  SoundExtensions::FilterPlay(eurekaClip);
  SetSprite(upSprite);
  // For a target.y of 2 the bubble rises to 11, then drops back to 2, 0.1 seconds each way.
  co_await rt::DOMoveY(Trf(), target.y + 9, 0.1f);
  co_await rt::DOMoveY(Trf(), target.y, 0.1f).SetEase(rt::Ease::InQuad);
  SetSprite(downSprite);
  co_await rt::Seconds(0.05f);
  SetSprite(idleSprite);
}

rt::RoutineHandle FieldSpBubbleJump::PlayJumpAnimation(float waitTime) {
  Trf()->SetActive(true);
  if (jumpCor) jumpCor.Stop();
  jumpCor = StartRoutine(JumpRoutine(waitTime));
  return jumpCor;
}

void FieldSpBubbleJump::PlayJumpAnimationBound(float waitTime) { PlayJumpAnimation(waitTime); }

rt::Routine FieldSpBubbleJump::JumpRoutine(float waitTime) {
  PlayOnAnimation(Trf()->transform.Position());
  // The hop is not awaited, so its roughly 0.25 seconds count against waitTime: 1 second leaves
  // about 0.75 at rest.
  co_await rt::Seconds(waitTime);
  Trf()->SetActive(false);
}
