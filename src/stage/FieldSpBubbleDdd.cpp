/*
 * Registers the transform of a field bubble; its on, off and timed calls leave the bubble as it
 * is.
 */
#include "stage/FieldSpBubbleDdd.h"

RT_REGISTER(FieldSpBubbleDdd) {
  b
      .Field("myTrf", &FieldSpBubbleDdd::myTrf);
}

void FieldSpBubbleDdd::PlayOnAnimation() {}
void FieldSpBubbleDdd::SetOn() {}
void FieldSpBubbleDdd::PlayOffAnimation() {}
void FieldSpBubbleDdd::SetNotActive() {}
// Returns a default handle without starting OnOffRoutine, so the handle stands for no running
// animation and waitTime has no influence.
rt::RoutineHandle FieldSpBubbleDdd::PlayOnOffAnimation(float /*waitTime*/) { return {}; }
rt::Routine FieldSpBubbleDdd::OnOffRoutine(float /*waitTime*/) { return {}; }
