/*
 * Turns a touch of the thorns into a death along the hero's last heading, with the saved
 * isReviveUp choosing the revive tile and facing. The two setters must have run for the side he
 * came from.
 */
#include "stage/hazards/ThornRoom.h"

#include <cmath>

#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(ThornRoom) {
  RT_FIELD(upRevivePosition);
  RT_FIELD(downRevivePosition);
  RT_FIELD(isReviveUp);
  RT_METHOD(PlayDeadAnimation);
  RT_METHOD(SetReviveUp);
  RT_METHOD(SetReviveDown);
}

void ThornRoom::PlayDeadAnimation() {
  Hero* hero = Hero::Get();
  CharacterMoveController* m = Hero::GetMover();
  if (!hero || !m || hero->isDead) return;  // never killed twice
  rt::Vec2 heading = m->lastFacing;
  // The animation's last velocity takes precedence; lastFacing serves when there is no controller.
  if (CharacterAnimationController* a = hero->characterAnimationController.Get()) heading = a->lastVelocity;
  float len = std::hypot(heading.x, heading.y);
  // Scaled to length 1, so speed does not matter; a zero heading stays zero.
  rt::Vec2 v = len > 0 ? rt::Vec2{heading.x / len, heading.y / len} : rt::Vec2{0, 0};
  if (isReviveUp.GetValue())
    m->DeadAndRevive(v, Dir4::Down, upRevivePosition);
  else
    m->DeadAndRevive(v, Dir4::Up, downRevivePosition);
}

void ThornRoom::SetReviveUp() { isReviveUp.SetValue(true); }
void ThornRoom::SetReviveDown() { isReviveUp.SetValue(false); }
