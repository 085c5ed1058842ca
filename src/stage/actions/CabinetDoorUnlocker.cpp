/*
 * Forwards a tap to its door along with its own key, so one door can accept different keys from
 * different zones.
 */
#include "stage/actions/CabinetDoorUnlocker.h"

#include "stage/actions/CabinetDoor.h"
#include "stage/items/ItemInformation.h"

RT_REGISTER(CabinetDoorUnlocker) {
  RT_FIELD(targetCabinetDoor);
  RT_FIELD(targetItemInformation);
  RT_METHOD(ClickThis);
}

void CabinetDoorUnlocker::ClickThis() {
  if (targetCabinetDoor) targetCabinetDoor->TryUnlockByCustomItem(targetItemInformation.Get());
}

void CabinetDoorUnlocker::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
