#pragma once
// Where a fresh stage begins.
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "core/Dir4.h"

class RoomInformation;

struct StartInformation {
  rt::Ref<RoomInformation> startRoom;
  int startSectionIndex = 0;
  rt::Vec2i startingPoint;  // tile, relative to the section's camera tile
  Dir4 startDir4 = Dir4::Down;

  static void RtReflect(rt::TypeBuilder<StartInformation>& b);
};
