/*
 * Passes the hero's body entering the trigger on to the linked room, which handles the death.
 */
#include "stage/hazards/ThornTrap.h"

#include "stage/hazards/FieldTrap.h"
#include "stage/hazards/ThornRoom.h"

RT_REGISTER(ThornTrap) { RT_FIELD(thornRoom); }

void ThornTrap::OnTriggerEnter2D(rt::Collider2D* other) {
  if (!FieldTrap::IsHeroBody(other)) return;
  if (ThornRoom* room = thornRoom.Get()) room->PlayDeadAnimation();
}
