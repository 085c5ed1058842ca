#include "custom/MyRoomController.h"

#include <exception>
#include <vector>

#include "core/CameraController.h"
#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GoodsInformation.h"
#include "core/MyExtensions.h"
#include "core/TilePaintInformation.h"
#include "core/UnitManager.h"
#include "custom/TutorialFurniture.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/lighting.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "stage/build/BuildObject.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"

// The room's placing layers, named by the room scene and the build layer rules
// before any of them loads: wall and carpet pieces, and the wall and floor zones.
static const bool kMyRoomLayers = [] {
  for (const char* name : {"WallBuild", "CarpetBuild", "RoomWall", "RoomFloor"}) rt::Layers::Register(name);
  return true;
}();

RT_REGISTER(MyRoomController) {
  RT_FIELD(wallTileSetInformation);
  RT_FIELD(groundTileSetInformation);
  RT_FIELD(wallTileIconImg);
  RT_FIELD(groundTileIconImg);
  RT_FIELD(shadowObj);
  RT_FIELD(stageButtonsCoverImg);
  RT_FIELD(blackUpTilemap);
  RT_FIELD(blackUpTile);
  RT_FIELD(startBlackUpPosition);
  RT_FIELD(xLength);
  RT_FIELD(buildTouchCoverObj);
  RT_FIELD(tutorialFurniture);
}

MyRoomController* MyRoomController::Find() { return rt::World::Get().FindFirstOfType<MyRoomController>(true); }

void MyRoomController::Init() {
  DataManager* dm = DataManager::Instance();
  // Every paint on its own sheet in its own colours, so the editor's icons of
  // paints not laid show theirs, not the laid paint's.
  if (DataDictionary* dd = DataDictionary::Instance())
    for (auto type : {GoodsInformation::GoodsType::groundTile, GoodsInformation::GoodsType::wallTile})
      if (auto* info = dd->GetGoodsTypeInformation(type))
        for (auto& ref : info->sortingList)
          if (GoodsInformation* g = ref.Get())
            if (TilePaintInformation* paint = g->myTilePaint.Get()) paint->LoadColor();
  if (dm) {
    dm->wallEquipInformation.LoadGoodsId(true);
    dm->groundEquipInformation.LoadGoodsId(true);
  }
  wasRoomReset = false;
  // Damaged slots are skipped by the loader itself; what still escapes it
  // costs the room's furniture, never the title screen.
  try {
    LoadRoomAndHero();
  } catch (const std::exception& e) {
    rt::LogError("MyRoom.BuildObject: the saved room could not be loaded ({}); it starts empty", e.what());
    wasRoomReset = true;
  } catch (...) {
    rt::LogError("MyRoom.BuildObject: the saved room could not be loaded; it starts empty");
    wasRoomReset = true;
  }
  if (wasRoomReset) {
    if (UnitManager* um = UnitManager::Instance()) {
      um->ResetMyRoomBuilds();
      um->LoadAll();
    }
    if (dm) dm->SetHeroPosition({0, 0, 0});
    if (CharacterMoveController* mc = Hero::GetMover()) mc->LoadHeroPosition();
  }
  // The rig goes to the origin; the view centres on the rig plus the camera
  // pivot (-9, 0), which is the middle of the room's eight-tile floor (x -81..63).
  if (CameraController* cam = CameraController::Current()) cam->SetCameraPosition({0, 0, 0});
  isInit = true;
}

void MyRoomController::LoadRoomAndHero() {
  if (UnitManager* um = UnitManager::Instance()) um->LoadAll();
  if (CharacterMoveController* mc = Hero::GetMover()) mc->LoadHeroPosition();
}

void MyRoomController::SetWallTile(GoodsInformation* goods) {
  if (!goods) return;
  if (TilePaintInformation* paint = goods->myTilePaint.Get()) {
    wallTileSetInformation.SetTile(*paint);
    paint->LoadColor();
  }
  if (rt::Tilemap* band = blackUpTilemap.Get()) {
    for (int r = 0; r < kBlackUpRows; ++r)
      for (int c = 0; c < xLength; ++c)
        band->SetTile({startBlackUpPosition.x + c, startBlackUpPosition.y + r}, blackUpTile);
    // A taller wall shows through where the band's lowest rows are left out.
    for (int r = 0; r < goods->blackUpAddHeight && r < kBlackUpRows; ++r)
      for (int c = 0; c < xLength; ++c) band->SetTile({startBlackUpPosition.x + c, startBlackUpPosition.y + r}, nullptr);
    band->color = goods->blackUpColor;
  }
  if (rt::Image* cover = stageButtonsCoverImg.Get()) cover->color = goods->blackUpColor;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (goods->useDark && gm->darknessLighting) gm->darknessLighting->darkness = goods->darkColor;
  gm->SetLightingManagerActive(goods->useDark);
}

void MyRoomController::SetGroundTile(GoodsInformation* goods) {
  TilePaintInformation* paint = goods ? goods->myTilePaint.Get() : nullptr;
  if (!paint) return;
  groundTileSetInformation.SetTile(*paint);
  paint->LoadColor();
}

void MyRoomController::BuildTouchCoverSetActive(bool b) {
  if (buildTouchCoverObj) buildTouchCoverObj->SetActive(b);
}

rt::Vec2i MyRoomController::FindEmptyTilePositionInMyRoom() {
  rt::Vec2i pivot = groundTileSetInformation.pivot;
  rt::Vec2i size = groundTileSetInformation.size;
  if (size.x <= 0 || size.y <= 0) return {0, 0};
  std::vector<bool> taken(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), false);
  if (UnitManager* um = UnitManager::Instance())
    for (auto& ref : um->buildObjects) {
      BuildObject* bo = ref.Get();
      if (!bo) continue;
      rt::Vec2i t = MyExtensions::GetTilePosition(bo->BodyPosition());
      for (int j = 0; j < bo->tileSize.y; ++j)
        for (int i = 0; i < bo->tileSize.x; ++i) {
          // Footprint tiles beyond the floor have no cell to mark.
          int gx = t.x + i - pivot.x, gy = t.y + j - pivot.y;
          if (gx < 0 || gy < 0 || gx >= size.x || gy >= size.y) continue;
          taken[static_cast<size_t>(gy) * static_cast<size_t>(size.x) + static_cast<size_t>(gx)] = true;
        }
    }
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      if (!taken[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)])
        return {pivot.x + x, pivot.y + y};
  return {0, 0};
}
