/*
 * Gives the hero an item once and remembers it in getItemSaver. StartEventAction handles the
 * pickup; DoInit hides the object again on later loads.
 */
#include "stage/actions/EventActionGetItem.h"

#include "core/GameManager.h"
#include "stage/actions/EventObject.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(EventActionGetItem) {
  b.Base<EventAction>();
  RT_FIELD(targetItemInformation);
  RT_FIELD(getItemSaver);
  RT_FIELD(onceDisableEvent);
  RT_FIELD(disableEvent);
  RT_METHOD(StartEventAction);
  RT_METHOD(DoInit);
}

void EventActionGetItem::StartEventAction() {
  if (ItemManager* im = ItemManager::Instance()) im->AddItemToHeroWithAnimation(targetItemInformation.Get());
  getItemSaver.SetValue(true);
  if (EventObject* eo = eventObject.Get()) eo->DisableObject();
  disableEvent.Invoke();
  // Fires on the pickup alone, whereas disableEvent also fires whenever DoInit finds the item
  // already taken.
  onceDisableEvent.Invoke();
}

void EventActionGetItem::DoInit() {
  GameManager* gm = GameManager::Instance();
  // Cleared before the check below, so a reset stage shows the item again.
  if (gm && gm->isReset) getItemSaver.SetDefault();
  if (getItemSaver.GetValue()) {
    if (EventObject* eo = eventObject.Get()) eo->DisableObject();
    disableEvent.Invoke();
  }
}

bool EventActionGetItem::CheckIsGet() { return getItemSaver.GetValue(); }

void EventActionGetItem::NameSaverAfterObject() {
  // Replaces the whole saver, so call it before the flag is read or written.
  getItemSaver = BoolStageSaver(gameObject()->Name() + ".isGet", false);
}
