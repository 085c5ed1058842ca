/*
 * Reflects the start record: room, section, tile and facing.
 */
#include "stage/layout/StartInformation.h"

#include "stage/layout/RoomInformation.h"

void StartInformation::RtReflect(rt::TypeBuilder<StartInformation>& b) {
  RT_FIELD(startRoom);
  RT_FIELD(startSectionIndex);
  RT_FIELD(startingPoint);
  RT_FIELD(startDir4);
}
