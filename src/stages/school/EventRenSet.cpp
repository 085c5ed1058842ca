/*
 * Applies one look or one visibility to a pair of renderers, passing over a reference that is
 * unset.
 */
#include "stages/school/EventRenSet.h"

#include "engine/render/sprite_renderer.h"
#include "stages/school/EventSpriteSet.h"

void EventRenSet::RtReflect(rt::TypeBuilder<EventRenSet>& b) {
  RT_FIELD(eventRen);
  RT_FIELD(fieldRen);
}

void EventRenSet::SetSprite(const EventSpriteSet& set) {
  if (rt::SpriteRenderer* r = eventRen.Get()) r->sprite = set.eventSprite;
  if (rt::SpriteRenderer* r = fieldRen.Get()) r->sprite = set.fieldSprite;
}

void EventRenSet::SetActive(bool b) {
  // Only the renderers are switched; their game objects stay as they are.
  if (rt::SpriteRenderer* r = eventRen.Get()) r->SetEnabled(b);
  if (rt::SpriteRenderer* r = fieldRen.Get()) r->SetEnabled(b);
}
