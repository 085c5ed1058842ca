/*
 * Registers the transform of a jumping field bubble. The two play calls return default handles and
 * do not start the routines below them.
 */
#include "stage/FieldSpBubbleJump.h"

RT_REGISTER(FieldSpBubbleJump) {
  b
      .Field("myTrf", &FieldSpBubbleJump::myTrf);
}

// The target is not stored, so a later PlayJumpAnimation has no position to go on from.
rt::RoutineHandle FieldSpBubbleJump::PlayOnAnimation(rt::Vec3 /*target*/) { return {}; }
rt::RoutineHandle FieldSpBubbleJump::PlayJumpAnimation(float /*waitTime*/) { return {}; }
rt::Routine FieldSpBubbleJump::HopRoutine(rt::Vec3 /*target*/) { return {}; }
rt::Routine FieldSpBubbleJump::JumpRoutine(float /*waitTime*/) { return {}; }
void FieldSpBubbleJump::SetSprite(const rt::SpritePtr& /*s*/) {}
