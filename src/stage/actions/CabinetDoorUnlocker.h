#pragma once
// A second tap zone that tries a given key on a door.
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

class CabinetDoor;
class ItemInformation;

class CabinetDoorUnlocker : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(CabinetDoorUnlocker)
 public:
  rt::Ref<CabinetDoor> targetCabinetDoor;
  rt::Ref<ItemInformation> targetItemInformation;

  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
};
