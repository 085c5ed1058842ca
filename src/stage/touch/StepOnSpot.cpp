/*
 * Sends the hero's mover into a jump to this object's x and y with the scene's three jump values;
 * without a mover nothing happens.
 */
#include "stage/touch/StepOnSpot.h"

#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(StepOnSpot) {
  b.Base<EventAction>();
  RT_FIELD(tileHeight);
  RT_FIELD(extraHeight);
  RT_FIELD(jumpValue);
  RT_METHOD(StartEventAction);
}

void StepOnSpot::StartEventAction() {
  CharacterMoveController* m = Hero::GetMover();
  if (!m) return;
  rt::Vec3 p = transform().Position();
  m->DoJump(tileHeight, extraHeight, {p.x, p.y}, jumpValue);
}
