/*
 * An event action that gives the hero an item and then switches off the event object that
 * triggered it. Where the placed-object header exists, it also hands over the placed object's id
 * number and removes that object last. That header is detected at compile time, so the registered
 * fields differ between the two builds.
 */
#include "stage/EventActionGetBuildItemDirect.h"

#include "core/IdObject.h"
#include "stage/EventObject.h"
#include "stage/ItemInformation.h"
#include "stage/ItemManager.h"

#if __has_include("stage/build/BuildObject.h")
#include "stage/build/BuildObject.h"
// Defined only when the header above is found; it guards both the mybuildObject field and the
// matching branch in StartEventAction, which have to stay in step.
#define GETBUILD_HAS_BUILD_OBJECT 1
#endif

RT_REGISTER(EventActionGetBuildItemDirect) {
  b.Base<EventAction>("EventAction")
#ifdef GETBUILD_HAS_BUILD_OBJECT
      .Field("mybuildObject", &EventActionGetBuildItemDirect::mybuildObject)
#endif
      .Field("targetItemInformation", &EventActionGetBuildItemDirect::targetItemInformation)
      .Method("StartEventAction", &EventActionGetBuildItemDirect::StartEventAction);
}

void EventActionGetBuildItemDirect::StartEventAction() {
  ItemManager* im = ItemManager::Instance();
#ifdef GETBUILD_HAS_BUILD_OBJECT
  BuildObject* bo = mybuildObject.Get();
  // The id is looked up through the placed object, so no placed object means no id. It is read
  // before RemoveObject is called, while the object is still in place.
  IdObject* id = bo ? bo->gameObject()->GetComponent<IdObject>() : nullptr;
  if (im) {
    // An object with id 7 gives the item together with 7. Without an IdObject the overload with no
    // number is used, so no made-up id is passed.
    if (id) im->AddItemToHeroWithAnimation(targetItemInformation.Get(), id->myIdNumber);
    else im->AddItemToHeroWithAnimation(targetItemInformation.Get());
  }
  // Runs even when there is no ItemManager, so the event is switched off whether or not an item
  // was handed over.
  if (EventObject* eo = eventObject.Get()) eo->DisableObject();
  if (bo) bo->RemoveObject();
#else
  // Without placed objects in the game yet, the item is given plainly.
  if (im) im->AddItemToHeroWithAnimation(targetItemInformation.Get());
  if (EventObject* eo = eventObject.Get()) eo->DisableObject();
#endif
}
