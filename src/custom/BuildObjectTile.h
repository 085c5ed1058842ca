#pragma once
// Tile-type furniture: once placed, the piece hides its pictures and paints a
// floor tile (BuildObjectTile) or a 2 x 2 carpet block (BuildObjectTileCarpet)
// where it stands; cleared or lifted, it erases where it painted, which is not
// where a moved piece now stands. Bound in scene data to the piece's events.
#include "engine/core/math.h"
#include "engine/render/tilemap.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class BuildObject;

class BuildObjectTile : public rt::Component {
  RT_COMPONENT(BuildObjectTile)
 public:
  rt::Ref<BuildObject> myBo;
  rt::TilePtr myTile;

  void MakeTile();
  void RemoveTile();

  rt::Vec3 MadePosition() const { return madePosition; }
  bool IsMade() const { return isMade; }

 private:
  rt::Vec3 madePosition{};
  bool isMade = false;
};

class BuildObjectTileCarpet : public rt::Component {
  RT_COMPONENT(BuildObjectTileCarpet)
 public:
  rt::Ref<BuildObject> myBo;
  rt::TilePtr myCarpetTile;

  void MakeTile();
  void RemoveTile();

  rt::Vec3 MadePosition() const { return madePosition; }
  bool IsMade() const { return isMade; }

 private:
  rt::Vec3 madePosition{};
  bool isMade = false;
};
