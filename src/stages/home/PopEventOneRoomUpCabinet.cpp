/*
 * Works out a hint answer afresh on each call from the bottle's saved flag and the door's state.
 */
#include "stages/home/PopEventOneRoomUpCabinet.h"

#include "stage/actions/CabinetDoor.h"
#include "stage/hints/HintInformation.h"
#include "stage/items/ItemInformation.h"

RT_REGISTER(PopEventOneRoomUpCabinet) {
  RT_FIELD(bottleItem);
  RT_FIELD(cabinetDoor);
  RT_METHOD(CheckPassHintCabinetUpOpen);
}

bool PopEventOneRoomUpCabinet::IsPassed() {
  // Once taken, the bottle counts even with the door shut again.
  if (bottleItem && bottleItem->isGotSaver.GetValue()) return true;
  return cabinetDoor && cabinetDoor->IsOpen();
}

void PopEventOneRoomUpCabinet::CheckPassHintCabinetUpOpen() {
  HintInformation::HintTriggerInformation::Answer(IsPassed());
}
