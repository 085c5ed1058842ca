/*
 * Reflects one swapper side: its room and trigger box.
 */
#include "stage/layout/SwapRoomInformation.h"

#include "stage/layout/RoomInformation.h"

void SwapRoomInformation::RtReflect(rt::TypeBuilder<SwapRoomInformation>& b) {
  RT_FIELD(roomInformation);
  RT_FIELD(offset);
  RT_FIELD(size);
}
