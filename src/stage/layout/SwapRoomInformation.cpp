#include "stage/layout/SwapRoomInformation.h"

#include "stage/layout/RoomInformation.h"

void SwapRoomInformation::RtReflect(rt::TypeBuilder<SwapRoomInformation>& b) {
  b.Field("roomInformation", &SwapRoomInformation::roomInformation)
      .Field("offset", &SwapRoomInformation::offset)
      .Field("size", &SwapRoomInformation::size);
}
