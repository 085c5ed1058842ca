#include "stage/touch/StepOnSpot.h"

#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(StepOnSpot) {
  b.Base<EventAction>("EventAction")
      .Field("tileHeight", &StepOnSpot::tileHeight)
      .Field("extraHeight", &StepOnSpot::extraHeight)
      .Field("jumpValue", &StepOnSpot::jumpValue)
      .Method("StartEventAction", &StepOnSpot::StartEventAction);
}

void StepOnSpot::StartEventAction() {
  CharacterMoveController* m = Hero::GetMover();
  if (!m) return;
  rt::Vec3 p = transform().Position();
  m->DoJump(tileHeight, extraHeight, {p.x, p.y}, jumpValue);
}
