/*
 * Registers a locked door's key item, flags, events, port and three door sprites, and makes
 * starting, opening and closing callable by name. The open and close calls have empty bodies, and
 * IsOpen reports a stored flag that none of the methods below writes.
 */
#include "stage/EventActionLockDoor.h"

#include "engine/render/sprite_renderer.h"
#include "stage/EventActionPort.h"
#if __has_include("stage/ItemInformation.h")
#include "stage/ItemInformation.h"
// Set only if the item header is found. It decides whether keyItem is registered, so a build
// without items still registers the rest of the door.
#define LOCKDOOR_HAS_ITEMS 1
#endif

RT_REGISTER(EventActionLockDoor) {
  b.Base<EventAction>("EventAction");
#ifdef LOCKDOOR_HAS_ITEMS
  b.Field("keyItem", &EventActionLockDoor::keyItem);
#endif
  // A new statement rather than a continuation of the chain, because the conditional block above
  // must be able to vanish without leaving a broken expression.
  b.Field("myTrf", &EventActionLockDoor::myTrf)
      .Field("isClearDoor", &EventActionLockDoor::isClearDoor)
      .Field("isEventDoor", &EventActionLockDoor::isEventDoor)
      .Field("toTheDoorEvent", &EventActionLockDoor::toTheDoorEvent)
      .Field("unLockEvent", &EventActionLockDoor::unLockEvent)
      .Field("isOpenSaver", &EventActionLockDoor::isOpenSaver)
      .Field("doorRen", &EventActionLockDoor::doorRen)
      .Field("eventActionPort", &EventActionLockDoor::eventActionPort)
      .Field("heroMoveDir", &EventActionLockDoor::heroMoveDir)
      .Field("doorClose", &EventActionLockDoor::doorClose)
      .Field("doorOpen", &EventActionLockDoor::doorOpen)
      .Field("doorShake", &EventActionLockDoor::doorShake)
      .Method("StartEventAction", &EventActionLockDoor::StartEventAction)
      .Method("SetOpen", &EventActionLockDoor::SetOpen)
      .Method("SetClose", &EventActionLockDoor::SetClose);
}

void EventActionLockDoor::StartEventAction() {}
void EventActionLockDoor::DoInit() {}
// The flag is accepted but nothing is saved, and isOpenSaver, doorRen and shownOpen_ are
// untouched. The cast only marks the parameter as used.
void EventActionLockDoor::SetOpen(bool doSave) { (void)doSave; }
void EventActionLockDoor::SetClose(bool doSave) { (void)doSave; }
void EventActionLockDoor::ToTheDoor() {}
// Reads shownOpen_, not isOpenSaver. If it is false, SetOpen(true) followed by IsOpen() still
// gives false, because SetOpen does not write the flag.
bool EventActionLockDoor::IsOpen() { return shownOpen_; }
// The sprite is borrowed by reference and not assigned to doorRen, so the picture on the door
// stays as it was.
void EventActionLockDoor::ShowSprite(const rt::SpritePtr& s) { (void)s; }
