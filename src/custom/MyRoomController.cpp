#include "custom/MyRoomController.h"

#include "custom/TutorialFurniture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

RT_REGISTER(MyRoomController) {
  b.Field("tutorialFurniture", &MyRoomController::tutorialFurniture)
      .Field("groundTileIconImg", &MyRoomController::groundTileIconImg)
      .Field("wallTileIconImg", &MyRoomController::wallTileIconImg)
      .Field("shadowObj", &MyRoomController::shadowObj)
      .Field("buildTouchCoverObj", &MyRoomController::buildTouchCoverObj)
      .Field("groundOrigin", &MyRoomController::groundOrigin)
      .Field("groundSize", &MyRoomController::groundSize);
}

MyRoomController* MyRoomController::Find() { return rt::World::Get().FindFirstOfType<MyRoomController>(); }

void MyRoomController::Init() { isInit = true; }
void MyRoomController::SetGroundTile(GoodsInformation* goods) { (void)goods; }
void MyRoomController::SetWallTile(GoodsInformation* goods) { (void)goods; }
void MyRoomController::BuildTouchCoverSetActive(bool b) {
  if (buildTouchCoverObj) buildTouchCoverObj->SetActive(b);
}
rt::Vec2i MyRoomController::FindEmptyTilePositionInMyRoom() { return {0, 0}; }
