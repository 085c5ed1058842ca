/*
 * Describes one side of a room swap to reflection as a room, an offset and a size.
 */
#include "stage/SwapRoomInformation.h"

#include "stage/RoomInformation.h"

void SwapRoomInformation::RtReflect(rt::TypeBuilder<SwapRoomInformation>& b) {
  b.Field("roomInformation", &SwapRoomInformation::roomInformation)
      .Field("offset", &SwapRoomInformation::offset)
      .Field("size", &SwapRoomInformation::size);
}
