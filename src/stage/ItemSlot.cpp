/*
 * Registers the slot's index. Clicks and pointer presses on the slot return without equipping an
 * item or telling the ItemManager.
 */
#include "stage/ItemSlot.h"

RT_REGISTER(ItemSlot) {
  b
      .Field("myIndex", &ItemSlot::myIndex);
}

void ItemSlot::Renewal() {}
void ItemSlot::HideIcon() {}
void ItemSlot::ClickThis() {}
void ItemSlot::OnPointerDown(rt::PointerEventData& /*e*/) {}
void ItemSlot::Awake() {}
