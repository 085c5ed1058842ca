#pragma once
// A surface that smaller build objects stand on (a table top, a shelf): a tile
// grid of its own anchored at its position, with occupancy, locked tiles,
// placement markers, and the save of its children under the owner's slot.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Collider2D;
}
class BuildObject;
class BuildTile;

struct V2ArrayClass {
  std::vector<rt::Vec2i> vector2Ints;
  static void RtReflect(rt::TypeBuilder<V2ArrayClass>& b) { RT_FIELD(vector2Ints); }
};

class GroundSpace : public rt::Component {
  RT_COMPONENT(GroundSpace)
 public:
  struct TileLess {
    bool operator()(const rt::Vec2i& a, const rt::Vec2i& b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
  };

  rt::Ref<BuildObject> myBuildObject;
  rt::Ref<rt::Collider2D> myGroundCol;
  rt::Vec2i tileSize{1, 1};
  bool makeUpscaleAuto = true;
  std::vector<V2ArrayClass> v2ArrayClasses;
  std::vector<rt::Vec2i> lockV2List;
  std::map<rt::Vec2i, rt::Ref<BuildTile>, TileLess> v2IntToFieldItemIcon;
  // Children in child order, each with its lower-left tile.
  std::vector<std::pair<rt::Ref<BuildObject>, rt::Vec2i>> buildObjects;
  std::map<rt::Vec2i, rt::Ref<BuildObject>, TileLess> v2IntToBo;
  std::vector<rt::Ref<BuildObject>> tmpBuildObjects;
  std::string countText = "child.Count";
  std::string buildDataIndexStr = "child.buildDataIndexText";
  std::string idNumberStr = "child.idNumber";
  std::string flipedStr = "child.fliped";

  void Awake() override;

  rt::Vec3 GetWorldPostion(int x, int y) const;
  rt::Vec3 GetWorldPostion(rt::Vec2i t) const { return GetWorldPostion(t.x, t.y); }
  rt::Vec2i GetTilePosition(rt::Vec2 point) const;
  rt::Vec3 GetTilizedWorldPosition(rt::Vec2 point) const { return GetWorldPostion(GetTilePosition(point)); }
  std::vector<rt::Vec2i> GetV2Array(rt::Vec2i tilePosition) const;

  // Free for the object build mode is placing (its template).
  bool CheckCanMakeBuild(rt::Vec2i targetTilePosition) const;
  // Every footprint tile of `bo` from the tile is free for `bo` itself.
  bool CheckCanMakeBuild(rt::Vec2i targetTilePosi, const BuildObject* bo) const;
  bool CheckMakeTile(rt::Vec2 point) const { return CheckCanMakeBuild(GetTilePosition(point)); }
  void AddChildObject(BuildObject* bo, rt::Vec2i targetPosition);
  void RemoveChildObject(BuildObject* bo, bool isSave);
  void ClearChildObjects();
  // Where a child stands; false when it is not on this surface.
  bool FindChild(const BuildObject* bo, rt::Vec2i* tile, int* index) const;
  bool HasChildren() const { return !buildObjects.empty(); }

  void SetTiles();
  BuildTile* MakeTile(rt::Vec2i tile);
  void ReleaseTiles();
  void SetGhostPosition(BuildObject* bo, rt::Vec2 targetPosition);
  void SetChildPositions();
  void SetGhostMode();
  void SetGroundMode();
  void SetTouchActive(bool b);

  void SaveAll();
  void LoadAll();

 private:
  bool TileFree(rt::Vec2i t, const BuildObject* bo) const;
};
