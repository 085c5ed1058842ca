/*
 * Lights the bomb in hand when the equipped item is bombItem.
 */
#include "stage/hazards/FireTile.h"

#include "stage/hazards/TimerBomb.h"
#include "stage/hero/HandsItem.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemInformation.h"

RT_REGISTER(FireTile) {
  b.Base<FieldTrap>();
  RT_FIELD(bombItem);
}

void FireTile::ItemCheck(ItemInformation* held) {
  // Null is ruled out first, or an unset bombItem would match empty hands.
  if (!held || held != bombItem.Get()) return;
  Hero* hero = Hero::Get();
  HandsItem* hands = hero ? hero->GetHandsItem() : nullptr;
  auto* bomb = hands ? dynamic_cast<TimerBomb*>(hands->myIdObject.Get()) : nullptr;
  // A lit bomb keeps its fuse.
  if (bomb && !bomb->isFireMode.GetValue()) bomb->FireTimerOn(kFuseSeconds);
}
