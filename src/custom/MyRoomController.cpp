#include "custom/MyRoomController.h"

#include <vector>

#include "core/CameraController.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GoodsInformation.h"
#include "core/TilePaintInformation.h"
#include "core/UnitManager.h"
#include "custom/TutorialFurniture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"

RT_REGISTER(MyRoomController) {
  RT_FIELD(tutorialFurniture);
  RT_FIELD(groundTileIconImg);
  RT_FIELD(wallTileIconImg);
  RT_FIELD(shadowObj);
  RT_FIELD(buildTouchCoverObj);
  RT_FIELD(groundOrigin);
  RT_FIELD(groundSize);
  RT_FIELD(groundTileSet);
  RT_FIELD(wallTileSet);
}

MyRoomController* MyRoomController::Find() { return rt::World::Get().FindFirstOfType<MyRoomController>(true); }

// The room editor proper comes later; this loads what the title needs: the
// equipped paints, the saved furniture, the hero where he stood, the camera home.
void MyRoomController::Init() {
  DataManager* dm = DataManager::Instance();
  if (dm) {
    SetGroundTile(dm->groundEquipInformation.GetGoodsInformation());
    SetWallTile(dm->wallEquipInformation.GetGoodsInformation());
  }
  if (UnitManager* um = UnitManager::Instance()) um->LoadAll();
  CharacterMoveController* mc = Hero::GetMover();
  if (mc && dm) {
    rt::Vec3 p = dm->GetHeroPosition();
    mc->Teleport(rt::Vec2{p.x, p.y}, false);
  }
  if (CameraController* cam = CameraController::Current()) cam->SetCameraPosition({0, 0, 0});
  isInit = true;
}

// A paint lays its tiles over the area and brings its saved colours.
static void LayPaint(TileSetInformation& area, GoodsInformation* goods) {
  TilePaintInformation* paint = goods ? goods->myTilePaint.Get() : nullptr;
  if (!paint || !area.tilemap) return;
  area.SetTile(*paint);
  paint->LoadColor();
}

void MyRoomController::SetGroundTile(GoodsInformation* goods) { LayPaint(groundTileSet, goods); }

void MyRoomController::SetWallTile(GoodsInformation* goods) { LayPaint(wallTileSet, goods); }

void MyRoomController::BuildTouchCoverSetActive(bool b) {
  if (buildTouchCoverObj) buildTouchCoverObj->SetActive(b);
}

rt::Vec2i MyRoomController::FindEmptyTilePositionInMyRoom() {
  if (groundSize.x <= 0 || groundSize.y <= 0) return {0, 0};
  // Furniture footprints join once placed objects exist in the room; the scan
  // order (rows from the lowest y, each from the lowest x) is already the rule's.
  std::vector<bool> taken(static_cast<size_t>(groundSize.x * groundSize.y), false);
  for (int y = 0; y < groundSize.y; ++y)
    for (int x = 0; x < groundSize.x; ++x)
      if (!taken[static_cast<size_t>(y * groundSize.x + x)]) return {groundOrigin.x + x, groundOrigin.y + y};
  return {0, 0};
}
