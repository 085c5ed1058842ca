#include "custom/MyRoomTileDrawer.h"

RT_REGISTER(MyRoomTileDrawer) {}
