#pragma once
// The upper cabinet of the one room: it answers the hint trigger "the upper
// cabinet was looked into" (the bottle taken, or its door open).
#include "engine/scene/reflect.h"

class CabinetDoor;
class ItemInformation;

class PopEventOneRoomUpCabinet : public rt::Component {
  RT_COMPONENT(PopEventOneRoomUpCabinet)
 public:
  rt::Ref<ItemInformation> bottleItem;
  rt::Ref<CabinetDoor> cabinetDoor;

  bool IsPassed();
  // Bound as a hint trigger's custom check: answers for the trigger asked.
  void CheckPassHintCabinetUpOpen();
};
