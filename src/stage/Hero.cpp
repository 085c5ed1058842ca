/*
 * Registers the hero's deadStr and answers queries with null or default values; the life and death
 * calls have empty bodies.
 */
#include "stage/Hero.h"

RT_REGISTER(Hero) {
  b
      .Field("deadStr", &Hero::deadStr);
}

void Hero::Init() {}
void Hero::SetDead() {}
void Hero::SetNotDead() {}
HandsItem* Hero::GetHandsItem() { return nullptr; }
void Hero::CharClear() {}
rt::Vec2i Hero::GetHeroTilePosition() { return {}; }
// Returns null, so callers must test it before reaching for the hero's other methods.
Hero* Hero::Get() { return nullptr; }
rt::Vec3 Hero::BodyPosition() const { return {}; }
