/*
 * Narrows trigger entries down to the hero's body, then passes the equipped item, or null, to the
 * virtual ItemCheck that derived traps override.
 */
#include "stage/hazards/FieldTrap.h"

#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemManager.h"
#include "engine/scene/world.h"

// Trap areas sit on their own layer, known before any scene names it.
static const bool kTrapLayer = [] {
  rt::Layers::Register("Trap");
  return true;
}();

RT_REGISTER(FieldTrap) {}

bool FieldTrap::IsHeroBody(const rt::Collider2D* c) {
  CharacterMoveController* m = Hero::GetMover();
  if (!m || !c) return false;
  // With myCol set, just that collider counts; otherwise any collider on the mover's own object
  // does.
  if (m->myCol) return m->myCol.Get() == c;
  return c->gameObject() == m->gameObject();
}

void FieldTrap::OnTriggerEnter2D(rt::Collider2D* other) {
  if (!IsHeroBody(other)) return;
  ItemManager* im = ItemManager::Instance();
  ItemCheck(im ? im->GetEquipItemInformation() : nullptr);
}
