#include "custom/MyRoomTrashCan.h"

#include "engine/ui/rect_transform.h"

RT_REGISTER(MyRoomTrashCan) {
  b.Field("myTrf", &MyRoomTrashCan::myTrf).Field("rotTime", &MyRoomTrashCan::rotTime);
}

void MyRoomTrashCan::DoOn(bool ins) { (void)ins; }
void MyRoomTrashCan::DoOff(bool ins) { (void)ins; }
