#pragma once
// The personal room on the title screen: the floor and wall areas and their
// paints, the dark band above the wall, the room's darkness, the saved
// furniture and the hero's place in it.
#include "core/TileSetInformation.h"
#include "engine/core/math.h"
#include "engine/render/tilemap.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
}

class GoodsInformation;
class TutorialFurniture;

class MyRoomController : public rt::Component {
  RT_COMPONENT(MyRoomController)
 public:
  TileSetInformation wallTileSetInformation;
  TileSetInformation groundTileSetInformation;
  rt::Ref<rt::Image> wallTileIconImg;
  rt::Ref<rt::Image> groundTileIconImg;
  rt::Ref<rt::GameObject> shadowObj;
  rt::Ref<rt::Image> stageButtonsCoverImg;
  rt::Ref<rt::Tilemap> blackUpTilemap;  // the band layer
  rt::TilePtr blackUpTile;
  rt::Vec2i startBlackUpPosition{-8, 12};  // lower-left cell of the band (a flat layer: no z)
  int xLength = 16;
  static constexpr int kBlackUpRows = 4;
  rt::Ref<rt::GameObject> buildTouchCoverObj;
  rt::Ref<TutorialFurniture> tutorialFurniture;

  void Init();
  void SetWallTile(GoodsInformation* goodsInformation);
  void SetGroundTile(GoodsInformation* goodsInformation);
  void BuildTouchCoverSetActive(bool b);
  rt::Vec2i FindEmptyTilePositionInMyRoom();

  bool isInit = false;  // run time
  bool wasRoomReset = false;  // run time: the last Init found the saved room unreadable

  static MyRoomController* Find();

 private:
  void LoadRoomAndHero();
};
