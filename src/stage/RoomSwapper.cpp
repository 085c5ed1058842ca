/*
 * Publishes two room descriptions, the swapper area, an item saver and a touch object to
 * reflection. The trigger handlers and ChangeRoom leave the current room alone.
 */
#include "stage/RoomSwapper.h"

#include "stage/RoomInformation.h"

RT_REGISTER(RoomSwapper) {
  b.Field("swapRoomInformation1", &RoomSwapper::swapRoomInformation1)
      .Field("swapRoomInformation2", &RoomSwapper::swapRoomInformation2)
      .Field("swapperArea", &RoomSwapper::swapperArea)
      .Field("getItemSaver", &RoomSwapper::getItemSaver)
      .Field("touchObj", &RoomSwapper::touchObj);
}

void RoomSwapper::DoInit() {}
void RoomSwapper::SetOnRoomInformation(const SwapRoomInformation& targetInfo) { (void)targetInfo; }
void RoomSwapper::ChangeRoom() {}
// Returns null, so a caller has to test the result before using the room.
RoomInformation* RoomSwapper::AnotherRoomInfo() { return nullptr; }
void RoomSwapper::OnTriggerEnter2D(rt::Collider2D* other) { (void)other; }
void RoomSwapper::OnTriggerExit2D(rt::Collider2D* other) { (void)other; }
