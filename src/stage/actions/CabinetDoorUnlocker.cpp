#include "stage/actions/CabinetDoorUnlocker.h"

#include "stage/actions/CabinetDoor.h"
#include "stage/items/ItemInformation.h"

RT_REGISTER(CabinetDoorUnlocker) {
  b.Field("targetCabinetDoor", &CabinetDoorUnlocker::targetCabinetDoor)
      .Field("targetItemInformation", &CabinetDoorUnlocker::targetItemInformation)
      .Method("ClickThis", &CabinetDoorUnlocker::ClickThis);
}

void CabinetDoorUnlocker::ClickThis() {
  if (targetCabinetDoor) targetCabinetDoor->TryUnlockByCustomItem(targetItemInformation.Get());
}

void CabinetDoorUnlocker::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
