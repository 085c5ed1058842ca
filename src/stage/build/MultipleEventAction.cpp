/*
 * Lets a placed object offer several actions, and carries them out. MultipleEventAction passes
 * itself to the shared bubble, whose buttons call StartEventAction on the chosen entry; the step,
 * flip and pop-up actions then close the bubble themselves. Closing comes back through
 * DisableActionActive(false), which drops the hook on the event object. Facings are saved under a
 * key built from where the object stands, and taking an object back moves its item to the hero
 * before the object goes.
 */
#include "stage/build/MultipleEventAction.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/IdObject.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/actions/EventObject.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/items/ItemUI.h"
#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"
#include "stage/build/TileItemEventPop.h"

RT_REGISTER(EventActionWithIcon) {
  b.Base<EventAction>();
  RT_FIELD(icon);
  RT_FIELD(myMultipleEventAction);
}
RT_REGISTER(MultipleEventAction) {
  b.Base<EventAction>();
  RT_FIELD(pivot);
  RT_FIELD(eventActionWithIcons);
  RT_METHOD(StartEventAction);
}
RT_REGISTER(EventActionStepOn) {
  b.Base<EventActionWithIcon>();
  RT_FIELD(tileHeight);
  RT_FIELD(addHeight);
  RT_FIELD(jumpValue);
  RT_METHOD(StartEventAction);
}
RT_REGISTER(EventActionFlipWithIcon) {
  b.Base<EventActionWithIcon>();
  RT_FIELD(flipTrf);
  RT_METHOD(ActiveEvent);
  RT_METHOD(ClearEvent);
}
RT_REGISTER(EventActionPopUpWithIcon) {
  b.Base<EventActionWithIcon>();
  RT_FIELD(popEvent);
}
RT_REGISTER(EventActionGetBuildItem) {
  b.Base<EventActionWithIcon>();
  RT_FIELD(mybuildObject);
  RT_FIELD(targetItemInformation);
  RT_FIELD(isEquipDirect);
}

namespace {
// TileItemEventPop::Awake fills the UIManager slot; while that is empty, or without a UIManager,
// the world is searched. The result can be null, so callers test it.
TileItemEventPop* Bubble() {
  UIManager* ui = UIManager::Instance();
  if (ui && ui->tileItemEventPop) return ui->tileItemEventPop.Get();
  return rt::World::Get().FindFirstOfType<TileItemEventPop>(true);
}

}  // namespace

// ---- MultipleEventAction ----

void MultipleEventAction::Awake() {
  EventAction::Awake();
  // The back link lets an action without an eventObject of its own use the one of its owner, as
  // the step and take-back actions do. A link that is already set is kept.
  for (auto& a : eventActionWithIcons)
    if (a && !a->myMultipleEventAction) a->myMultipleEventAction = this;
}

void MultipleEventAction::StartEventAction() {
  TileItemEventPop* pop = Bubble();
  if (!pop) return;
  // The bubble is shared, so a tap while it is open only closes it, even when another object
  // opened it.
  if (pop->isOn) {
    pop->DoCloseWithSound();
    return;
  }
  pop->MakeButtons(this);
  DisableActionActive(true);
}

void MultipleEventAction::DisableActionActive(bool b) {
  EventObject* eo = eventObject.Get();
  if (!eo) return;
  // The old hook goes first, so repeated calls leave at most one on the event object; id 0 means
  // none is held.
  if (disableId_) eo->disableAction.Remove(disableId_);
  disableId_ = 0;
  if (b)
    disableId_ = eo->disableAction.Add([] {
      // The bubble is looked up when the event fires and nothing is captured, so the hook does not
      // depend on this component's lifetime.
      if (TileItemEventPop* pop = Bubble(); pop && pop->isOn) pop->DoClose();
    });
}

// The event object's position wins over the component's own. At (100, 40) with a pivot of (0, 20)
// the bubble opens at (100, 60); z is passed on unchanged.
rt::Vec3 MultipleEventAction::GetMakePosition() const {
  rt::Vec3 p = transform().Position();
  if (EventObject* eo = eventObject.Get()) p = eo->transform().Position();
  return {p.x + pivot.x, p.y + pivot.y, p.z};
}

// ---- step on ----

void EventActionStepOn::StartEventAction() {
  CharacterMoveController* mover = Hero::GetMover();
  EventObject* eo = eventObject ? eventObject.Get() : (myMultipleEventAction ? myMultipleEventAction->eventObject.Get() : nullptr);
  // Without a mover or an event object there is no jump, but an open bubble still closes below.
  if (mover && eo) {
    rt::Vec3 c = eo->GetEventCenterPosition();
    mover->DoJump(tileHeight, addHeight, {c.x, c.y}, jumpValue);
  }
  // Offered from a bubble, the bubble closes; used as an object's own action there is none open.
  if (TileItemEventPop* pop = Bubble(); pop && pop->isOn) pop->DoClose();
}

// ---- flip ----

BuildObject* EventActionFlipWithIcon::Placed() const {
  return gameObject()->GetComponentInParent<BuildObject>();
}

std::string EventActionFlipWithIcon::SeeRightKey() const {
  BuildObject* bo = Placed();
  if (!bo) return {};
  // A child keeps its facing under its owner's slot, by its place on the surface.
  if (BuildObject* owner = bo->parentObject.Get()) {
    int index = -1;
    // An empty key means the object has no place to save under: GetSeeRight then answers false and
    // SetSeeRight stores nothing.
    if (!owner->myGroundSpace || !owner->myGroundSpace->FindChild(bo, nullptr, &index)) return {};
    return owner->GetSaveIdTag("child.isSeeRight", index, {});
  }
  return bo->GetSaveIdTag("isSeeRight");
}

bool EventActionFlipWithIcon::GetSeeRight() {
  DataManager* dm = DataManager::Instance();
  std::string key = SeeRightKey();
  if (!dm || key.empty()) return false;
  if (rt::PrefsStore* store = dm->Store(); store && !store->HasKey(key)) {
    // Saves from before facings were kept per place: take the old shared key once.
    BuildObject* bo = Placed();
    // Only objects that stand on no surface had such a key, for example "isSeeRight.4" for
    // saveIndex 4. It is not removed after the copy, so another place with the same saveIndex can
    // still pick it up.
    std::string old = bo && !bo->parentObject ? "isSeeRight." + std::to_string(bo->saveIndex) : std::string();
    if (!old.empty() && store->HasKey(old)) {
      bool v = dm->GetBool(old, false);
      dm->SetBool(key, v);
      return v;
    }
  }
  return dm->GetBool(key, false);
}

void EventActionFlipWithIcon::ApplyRotation(bool isRight) {
  if (rt::GameObject* t = flipTrf.Get()) t->transform.SetLocalEulerAngles({0, isRight ? 180.0f : 0.0f, 0});
}

void EventActionFlipWithIcon::SetSeeRight(bool isRight) {
  DataManager* dm = DataManager::Instance();
  std::string key = SeeRightKey();
  if (dm && !key.empty()) dm->SetBool(key, isRight);
  // Without a key the requested facing goes straight to the picture and is not remembered.
  ApplyRotation(dm && !key.empty() ? dm->GetBool(key, false) : isRight);
}

void EventActionFlipWithIcon::StartEventAction() {
  SetSeeRight(!GetSeeRight());
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->tapClip);
  if (TileItemEventPop* pop = Bubble()) pop->DoClose();
}

// Showing the saved facing can also write: GetSeeRight copies an old key when the new one is
// absent.
void EventActionFlipWithIcon::ActiveEvent() { ApplyRotation(GetSeeRight()); }

// Clearing on a scene change or a reset turns the picture back only: the saved
// facing stays for the next visit.
void EventActionFlipWithIcon::ClearEvent() { ApplyRotation(false); }

// ---- pop-up ----

void EventActionPopUpWithIcon::StartEventAction() {
  if (PopEvent* p = popEvent.Get()) p->PopOn();
  // Closes at once, without the shrink that DoClose plays.
  if (TileItemEventPop* pop = Bubble()) pop->DoCloseInstant();
}

// ---- take back ----

EventActionGetBuildItem* EventActionGetBuildItem::Of(BuildObject* bo) {
  if (!bo) return nullptr;
  // Actions without an item are skipped, so a non-null result has one, and ReturnToHero relies on
  // that when it reads the item's template index.
  for (EventActionGetBuildItem* a : bo->gameObject()->GetComponentsInChildren<EventActionGetBuildItem>(true))
    if (a->targetItemInformation) return a;
  return nullptr;
}

bool EventActionGetBuildItem::ReturnToHero(BuildObject* bo) {
  EventActionGetBuildItem* a = Of(bo);
  ItemManager* im = ItemManager::Instance();
  // Nothing has changed yet at this point, so a false result leaves the object standing as it was.
  if (!a || !im) return false;
  ItemInformation* item = a->targetItemInformation.Get();
  // An object with an id passes its number on to the inventory entry; this has to happen before
  // RemoveCall and ClearObject let go of the object.
  if (bo->myIdObject) im->AddItemToHero(item->myTemplateIndex, bo->myIdObject->myIdNumber, true);
  else im->AddItemToHero(item, true);
  if (im->itemUI) im->itemUI->Renewal();
  if (bo->myIdObject) bo->myIdObject->RemoveCall();
  bo->ClearObject(true);
  return true;
}

void EventActionGetBuildItem::StartEventAction() {
  ItemManager* im = ItemManager::Instance();
  // While item changes are locked the tap does nothing, and the object stays where it is.
  if (!im || im->itemChangeLock.IsLock()) return;
  BuildObject* bo = mybuildObject ? mybuildObject.Get() : gameObject()->GetComponentInParent<BuildObject>();
  ItemInformation* item = targetItemInformation.Get();
  IdObject* id = bo ? bo->myIdObject.Get() : nullptr;
  if (isEquipDirect) {
    if (id) im->AddItemToHero(item ? item->myTemplateIndex : 0, id->myIdNumber, true);
    else im->AddItemToHero(item, true);
    if (im->itemUI) im->itemUI->Renewal();
    // Equips the last entry, so the item must already be in the list: four items after the add
    // give index 3.
    im->SetEquipIndex(im->ItemCount() - 1, true, false);
  } else if (id) {
    im->AddItemToHeroWithAnimation(item, id->myIdNumber);
  } else {
    im->AddItemToHeroWithAnimation(item);
  }
  EventObject* eo = eventObject ? eventObject.Get() : (myMultipleEventAction ? myMultipleEventAction->eventObject.Get() : nullptr);
  // The object goes only after the hand-over, since the item and id number above are reached
  // through it.
  if (eo) eo->DisableObject();
  if (bo) bo->RemoveObject();
}
