#include "stage/layout/StartInformation.h"

#include "stage/layout/RoomInformation.h"

void StartInformation::RtReflect(rt::TypeBuilder<StartInformation>& b) {
  b.Field("startRoom", &StartInformation::startRoom)
      .Field("startSectionIndex", &StartInformation::startSectionIndex)
      .Field("startingPoint", &StartInformation::startingPoint)
      .Field("startDir4", &StartInformation::startDir4);
}
