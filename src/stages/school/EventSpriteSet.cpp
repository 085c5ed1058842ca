/*
 * Registers the two sprites of a set as reflected fields.
 */
#include "stages/school/EventSpriteSet.h"

void EventSpriteSet::RtReflect(rt::TypeBuilder<EventSpriteSet>& b) {
  RT_FIELD(eventSprite);
  RT_FIELD(fieldSprite);
}
