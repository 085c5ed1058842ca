/*
 * Moves a placed object into the hero's inventory, then disables its event object and removes it
 * from the field.
 */
#include "stage/actions/EventActionGetBuildItemDirect.h"

#include "core/IdObject.h"
#include "stage/actions/EventObject.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

#include "stage/build/BuildObject.h"

RT_REGISTER(EventActionGetBuildItemDirect) {
  b.Base<EventAction>();
  RT_FIELD(mybuildObject);
  RT_FIELD(targetItemInformation);
  RT_METHOD(StartEventAction);
}

void EventActionGetBuildItemDirect::StartEventAction() {
  ItemManager* im = ItemManager::Instance();
  BuildObject* bo = mybuildObject.Get();
  // The id is read before the object is removed; when there is one it goes along with the item,
  // otherwise the item is added without it.
  IdObject* id = bo ? bo->gameObject()->GetComponent<IdObject>() : nullptr;
  if (im) {
    if (id) im->AddItemToHeroWithAnimation(targetItemInformation.Get(), id->myIdNumber);
    else im->AddItemToHeroWithAnimation(targetItemInformation.Get());
  }
  if (EventObject* eo = eventObject.Get()) eo->DisableObject();
  if (bo) bo->RemoveObject();
}
