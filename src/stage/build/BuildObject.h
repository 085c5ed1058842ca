#pragma once
// A placeable object on the tile grid: a stage piece the hero carries and puts
// down, or a piece of personal-room furniture. Comes from a pool, covers a
// rectangle of tiles on one layer, may be mirrored, may offer a surface for
// smaller objects and is saved in a numbered slot of the place on screen.
#include <string>
#include <vector>

#include "core/PoolObjectBase.h"
#include "core/UnitManager.h"
#include "engine/core/math.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

namespace rt {
class BoxCollider2D;
class Collider2D;
class Rigidbody2D;
class SortingGroup;
class SpriteRenderer;
}  // namespace rt
class EventObject;
class GroundSpace;
class BuildDrag;
class IdObject;
class BuildObjectSkinController;
struct BuildLayerInformation;

class BuildObject : public PoolObjectBase {
  RT_COMPONENT(BuildObject)
 public:
  using BuildPosition = UnitManager::BuildPosition;

  bool isGlobal = false;
  int templateIndex = 0;
  BuildPosition myBuildPosition = BuildPosition::Ground;
  bool isCanBuildOnGroundSpace = true;
  bool isSkyBuild = false;
  rt::Vec2i tileSize{1, 1};
  int targetSortingOrder = 0;
  bool isCanFlip = false;
  rt::Ref<rt::GameObject> flipTrf;
  rt::Ref<rt::Collider2D> myCol;
  rt::Ref<rt::Rigidbody2D> myRb2d;
  rt::Ref<rt::SortingGroup> orderGroup;
  std::vector<rt::Ref<rt::SpriteRenderer>> myRens;
  rt::Ref<EventObject> eventObject;
  rt::Ref<BuildObject> parentObject;
  rt::SceneAction activeEvent;
  rt::SceneAction ClearEvent;
  rt::SceneAction removeEvent;
  rt::SceneAction removeEvent2;
  rt::Ref<GroundSpace> myGroundSpace;
  rt::Ref<BuildDrag> myBuildDrag;
  int saveIndex = 0;
  std::string goodsIdText = "GoodsId";
  std::string position = "position";
  std::string flipedStr = "fliped";
  std::string idNumberStr = "idNumber";
  rt::SceneAction flipEvent{rt::EventArg::Bool};  // carries the new facing
  bool isFliped = false;
  rt::Ref<IdObject> myIdObject;
  rt::Ref<BuildObjectSkinController> buildObjectSkinController;

  void Awake() override;
  // Finds its body, drawing group and pictures when the scene left them unset.
  void CacheParts();

  // Save slot keys: the place's prefix + slot + field (+ index).
  std::string GetSaveIdTag(const std::string& targetTag, const std::string& slotTag = {}) const;
  std::string GetSaveIdTag(const std::string& targetTag, int index, const std::string& slotTag) const;
  // "StageSave.<stage>.BuildObject." in a stage, "MyRoom.BuildObject." on the title screen.
  static std::string SlotPrefix();
  // What "GoodsId" holds for this object: its pool index in a stage, its goods id in the room.
  std::string GoodsIdValue() const;

  void SaveAll();
  void LoadAll(int slot);
  void SetSaveTagNull();
  void SetGhostMode();
  void SetGroundMode();
  void SetChildMode(GroundSpace* targetGroundSpace, rt::Vec2i targetPosition);
  int GetMyFromParentOrder() const;
  void ActiveObject(rt::Vec3 targetPosition);
  // Unmirrors (unsaved) when asked, clears its surface, hands itself back.
  // Never writes the store: scene changes and resets clear through here.
  void ClearObject(bool clearFlip);
  // Taken back off the field: frees its slot and sends what stands on it home.
  void RemoveObject();
  BuildObject* PopLaunch(rt::Vec3 targetPosition);
  void SetFlip(bool fliped, bool doSave);
  void ChangeFlip();
  void SetFlipSaved(bool fliped, bool doSave);
  bool GetFlipSaved();
  void SetVisualActive(bool b);
  void SetVisualActiveReal(bool b);
  rt::Vec2i CheckPivotDir(rt::Vec2i targetPivot) const;

  // The body's position (the placed tile's centre); the object's own when it has no body.
  rt::Vec2 BodyPosition() const;
  void SetBodyPosition(rt::Vec2 p);
  rt::Vec2i TilePosition() const;
  // Every footprint tile from `origin`, x inner, y outer.
  std::vector<rt::Vec2i> FootprintFrom(rt::Vec2i origin) const;
  BuildLayerInformation LayerInformation() const;
  // The template this object was copied from (itself for a template).
  BuildObject* Template() const;
};

RT_ENUM_NAMES(UnitManager::BuildPosition, "Ground", "Wall", "Carpet")
