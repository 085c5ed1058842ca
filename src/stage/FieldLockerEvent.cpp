/*
 * Registers a field lock's use position, saver and follow-up event on top of EventAction. Opening
 * and closing do not write isLockSaver, and afterUnlockEvent is not fired.
 */
#include "stage/FieldLockerEvent.h"

RT_REGISTER(FieldLockerEvent) {
  b.Base<EventAction>("EventAction")
      .Field("itemUsePosition", &FieldLockerEvent::itemUsePosition)
      .Field("isLockSaver", &FieldLockerEvent::isLockSaver)
      .Field("afterUnlockEvent", &FieldLockerEvent::afterUnlockEvent);
}

void FieldLockerEvent::StartEventAction() {}
void FieldLockerEvent::DoInit() {}
void FieldLockerEvent::ClickThis() {}
void FieldLockerEvent::SetOpen() {}
void FieldLockerEvent::SetClose() {}
// Returns a default routine, and ClickThis does not start it, so a click does not shake the lock.
rt::Routine FieldLockerEvent::ShakeRoutine() { return {}; }
