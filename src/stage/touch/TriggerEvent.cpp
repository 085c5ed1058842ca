#include "stage/touch/TriggerEvent.h"

RT_REGISTER(TriggerEvent) { b.Field("targetEvent", &TriggerEvent::targetEvent); }

void TriggerEvent::OnTriggerEnter2D(rt::Collider2D*) { targetEvent.Invoke(); }
