/*
 * Gives its item to the hero on a press, saves that it was taken and hides the object. DoInit
 * reads the same saver and hides through the same method, so disableEvent also fires when a taken
 * item loads.
 */
#include "stage/popitems/PopEventItem.h"

#include "core/SaverSupport.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(PopEventItem) {
  RT_FIELD(itemInformation);
  RT_FIELD(getItemSaver);
  RT_FIELD(disableEvent);
  RT_METHOD(ClickThis);
  RT_METHOD(DisableObject);
}

void PopEventItem::DoInit() {
  // Must precede the read below, or an item taken earlier would stay hidden after a reset.
  if (saver_support::IsResetRequested()) getItemSaver.SetDefault();
  if (getItemSaver.GetValue()) DisableObject();
}

bool PopEventItem::CheckIsGet() { return getItemSaver.GetValue(); }

void PopEventItem::ClickThis() {
  // A second press in the same frame (before the object hides) takes nothing twice.
  if (getItemSaver.GetValue()) return;
  if (ItemManager* im = ItemManager::Instance()) im->AddItemToHeroWithUI(itemInformation.Get(), true);
  getItemSaver.SetValue(true);
  DisableObject();
}

void PopEventItem::DisableObject() {
  disableEvent.Invoke();
  gameObject()->SetActive(false);
}

void PopEventItem::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
