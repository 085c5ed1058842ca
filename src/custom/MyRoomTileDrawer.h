#pragma once
// Draws the personal room's floor and wall tiles (the room editor fills it in).
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class MyRoomTileDrawer : public rt::Component {
  RT_COMPONENT(MyRoomTileDrawer)
};
