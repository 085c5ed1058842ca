/*
 * Invokes targetEvent on trigger entry, without looking at which collider came in.
 */
#include "stage/touch/TriggerEvent.h"

RT_REGISTER(TriggerEvent) { RT_FIELD(targetEvent); }

void TriggerEvent::OnTriggerEnter2D(rt::Collider2D*) { targetEvent.Invoke(); }
