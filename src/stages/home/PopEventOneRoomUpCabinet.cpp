#include "stages/home/PopEventOneRoomUpCabinet.h"

#include "stage/actions/CabinetDoor.h"
#include "stage/hints/HintInformation.h"
#include "stage/items/ItemInformation.h"

RT_REGISTER(PopEventOneRoomUpCabinet) {
  b.Field("bottleItem", &PopEventOneRoomUpCabinet::bottleItem)
      .Field("cabinetDoor", &PopEventOneRoomUpCabinet::cabinetDoor)
      .Method("CheckPassHintCabinetUpOpen", &PopEventOneRoomUpCabinet::CheckPassHintCabinetUpOpen);
}

bool PopEventOneRoomUpCabinet::IsPassed() {
  if (bottleItem && bottleItem->isGotSaver.GetValue()) return true;
  return cabinetDoor && cabinetDoor->IsOpen();
}

void PopEventOneRoomUpCabinet::CheckPassHintCabinetUpOpen() {
  HintInformation::HintTriggerInformation::Answer(IsPassed());
}
