#include "stages/home/PopEventCabinetDown.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(PopEventCabinetDown) {
  b.Field("doorColliders", &PopEventCabinetDown::doorColliders)
      .Field("lockerTrf", &PopEventCabinetDown::lockerTrf)
      .Field("LockerRecLock", &PopEventCabinetDown::LockerRecLock)
      .Field("LockerRecUnLock", &PopEventCabinetDown::LockerRecUnLock)
      .Field("lockerRen", &PopEventCabinetDown::lockerRen)
      .Field("lockSprite", &PopEventCabinetDown::lockSprite)
      .Field("unlockSprite", &PopEventCabinetDown::unlockSprite)
      .Field("ropeItemObj", &PopEventCabinetDown::ropeItemObj)
      .Method("SetLock", &PopEventCabinetDown::SetLock)
      .Method("SetUnLock", &PopEventCabinetDown::SetUnLock);
}

void PopEventCabinetDown::Apply(bool locked) {
  for (auto& c : doorColliders)
    if (c) c->SetEnabled(!locked);
  if (LockerRecLock) LockerRecLock->SetActive(locked);
  if (LockerRecUnLock) LockerRecUnLock->SetActive(!locked);
  if (lockerRen) lockerRen->sprite = locked ? lockSprite : unlockSprite;
}

void PopEventCabinetDown::SetLock(bool) { Apply(true); }
void PopEventCabinetDown::SetUnLock(bool) { Apply(false); }
