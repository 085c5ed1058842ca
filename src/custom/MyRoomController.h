#pragma once
// The personal room on the title screen. So far only what the title and the
// save store call: loading the room, its floor and wall paint, the build touch
// cover and the first free tile.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "core/TileSetInformation.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
}

class GoodsInformation;
class TutorialFurniture;

class MyRoomController : public rt::Component {
  RT_COMPONENT(MyRoomController)
 public:
  rt::Ref<TutorialFurniture> tutorialFurniture;
  rt::Ref<rt::Image> groundTileIconImg;
  rt::Ref<rt::Image> wallTileIconImg;
  rt::Ref<rt::GameObject> shadowObj;
  rt::Ref<rt::GameObject> buildTouchCoverObj;
  // The room's ground area in tiles (origin and size).
  rt::Vec2i groundOrigin{-4, -6};
  rt::Vec2i groundSize{8, 6};

  void Init();
  TileSetInformation groundTileSet;  // the floor area a floor paint fills
  TileSetInformation wallTileSet;    // the wall area a wall paint fills
  void SetGroundTile(GoodsInformation* goods);
  void SetWallTile(GoodsInformation* goods);
  void BuildTouchCoverSetActive(bool b);
  rt::Vec2i FindEmptyTilePositionInMyRoom();

  bool isInit = false;  // run time

  static MyRoomController* Find();
};
