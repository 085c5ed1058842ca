#pragma once
// The placed build objects of the place on screen (the personal room or the
// current stage), each in a numbered save slot; re-creates them on load. Also
// holds the layer masks and the shared collider buffer of overlap queries.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GoodsInformation.h"
#include "core/MySingleton.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflect.h"
#include "core/LayerMask.h"

class BuildObject;
class PoolingManagerBase;

class UnitManager : public MySingleton<UnitManager> {
  RT_COMPONENT(UnitManager)
 public:
  enum class BuildPosition { Ground = 0, Wall = 1, Carpet = 2 };

  std::vector<rt::Ref<BuildObject>> buildObjects;  // index = save slot; a freed slot holds null
  std::string myRoomCountText = "MyRoom.BuildObject.Count";
  std::string roomCountText = "BuildObject.Count";
  std::array<rt::Collider2D*, 21> tmpColliders{};  // shared result buffer, valid during one query
  LayerMask buildLayers;   // "Build" unless the scene says
  LayerMask bloackLayers;  // "Obstacle", "Build"
  LayerMask trapLayers;    // "Trap"
  LayerMask playerLayer;   // "Player"

  void AddBuildObject(BuildObject* bo, bool doSave);
  void RemoveBuildObject(BuildObject* bo, bool doSave);
  // Re-creates every saved object of the current place. A slot whose text
  // names nothing loadable is left free (logged); false only without a store.
  bool LoadAll();
  // Clears and unregisters every placed object; saves nothing.
  void ClearAllBuild();
  void ResetMyRoomBuilds();
  bool CheckBuildObjectGoodsType(GoodsInformation::GoodsType goodsType);
  void SetBuildDrag(BuildPosition buildPosition);

  // The count key of the current place (per-stage key in a stage, else the room's).
  std::string CountKey();
  // Saved slot count of the current place.
  int LoadCount();
  // The slot of a registered floor object, -1 when it has none.
  int IndexOf(const BuildObject* bo) const;

 protected:
  void SingletonAwake() override;

 private:
  static bool InStage();
  void SaveCount();
  PoolingManagerBase* PoolOfSlot(const std::string& text, const std::string& key);
};
