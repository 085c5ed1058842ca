#pragma once
// One side of a room swapper: the room and the trigger box used while the hero is in it.
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

class RoomInformation;

struct SwapRoomInformation {
  rt::Ref<RoomInformation> roomInformation;
  rt::Vec2 offset;
  rt::Vec2 size{18, 18};
  static void RtReflect(rt::TypeBuilder<SwapRoomInformation>& b);
};
