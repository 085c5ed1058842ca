/*
 * Registers the unlocker without fields; its click and pointer handlers both return without
 * touching a door.
 */
#include "stage/CabinetDoorUnlocker.h"

RT_REGISTER(CabinetDoorUnlocker) {
  // Names the builder and discards it, so nothing is registered beyond the component itself.
  b;
}

void CabinetDoorUnlocker::ClickThis() {}
void CabinetDoorUnlocker::OnPointerDown(rt::PointerEventData& /*e*/) {}
