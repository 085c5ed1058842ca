/*
 * Switches the close-up between locked and unlocked. Apply sets the door colliders, the two lock
 * objects and the padlock's picture from one flag, so they stay in step.
 */
#include "stages/home/PopEventCabinetDown.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(PopEventCabinetDown) {
  RT_FIELD(doorColliders);
  RT_FIELD(lockerTrf);
  RT_FIELD(LockerRecLock);
  RT_FIELD(LockerRecUnLock);
  RT_FIELD(lockerRen);
  RT_FIELD(lockSprite);
  RT_FIELD(unlockSprite);
  RT_FIELD(ropeItemObj);
  RT_METHOD(SetLock);
  RT_METHOD(SetUnLock);
}

void PopEventCabinetDown::Apply(bool locked) {
  for (auto& c : doorColliders)
    if (c) c->SetEnabled(!locked);
  if (LockerRecLock) LockerRecLock->SetActive(locked);
  if (LockerRecUnLock) LockerRecUnLock->SetActive(!locked);
  if (lockerRen) lockerRen->sprite = locked ? lockSprite : unlockSprite;
}

// The argument is not read: both switches take effect at once.
void PopEventCabinetDown::SetLock(bool) { Apply(true); }
void PopEventCabinetDown::SetUnLock(bool) { Apply(false); }
