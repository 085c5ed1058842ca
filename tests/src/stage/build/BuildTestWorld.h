/*
 * Builds the scene that building tests run in and gives them helpers to place objects and read
 * back what was saved. SetUp creates the managers and the stage, and gives the touch controller
 * the layer masks that decide where building is allowed. A test then makes a template, which
 * registers itself and its pool with the stage, and places instances of it through the touch
 * controller's launch call. Templates must come after SetUp, since they are added to the stage's
 * collection.
 */
#pragma once
// A stage-like world for placed objects: the store, the game manager in a
// stage, the registry, the touch controller with a marker pool, and templates
// with pools made in code.
#include <gtest/gtest.h>

#include <string>

#include "../../core/GameCoreTestWorld.h"
#include "core/MyExtensions.h"
#include "core/PoolingManagerBase.h"
#include "core/UnitManager.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"
#include "stage/build/BuildDrag.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildTile.h"
#include "stage/build/GroundSpace.h"

class BuildTestWorld : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    dm = MakeDataManager();
    gm = MakeGameManager();
    gm->gameState = GameManager::GameState::Stage;
    gm->nowStageId = "Sample";
    um = rt::World::Get().CreateObject("UnitManager")->AddComponent<UnitManager>();
    tc = rt::World::Get().CreateObject("TouchController")->AddComponent<TouchController>();
    auto* markers = rt::World::Get().CreateObject("Markers")->AddComponent<PoolingManagerBase>();
    auto* marker = rt::World::Get().CreateObject("Marker", markers->gameObject());
    marker->SetActive(false);
    markers->poolObject = marker->AddComponent<BuildTile>();
    tc->buildTilePoolingManager = markers;
    blockMask = 1u << rt::Layers::Register("Obstacle");
    // Placed objects sit on the Build layer, so they block each other just as walls do.
    tc->groundBuildLayerInformation.cantBuildLayerMask.value = blockMask | (1u << rt::Layers::Register("Build"));
    tc->groundBuildLayerInformation.groundSpaceLayerMask.value = 1u << rt::Layers::Register("GroundSpace");
    // Keep this after both masks are filled in, because it takes over their values as they stand.
    tc->lastBuildLayerInformation = tc->groundBuildLayerInformation;
    stage = rt::World::Get().CreateObject("Stage")->AddComponent<StageInformation>();
    stage->isStarted = true;  // the start sequence is not under test here
    gm->targetStageInformation = stage;
  }

  // A template (inactive, under its pool) of a placed object; pool index = order made.
  BuildObject* Template(const std::string& name, rt::Vec2i tiles = {1, 1}, bool flip = false,
                        rt::Vec2i surface = {0, 0}) {
    auto* poolObj = rt::World::Get().CreateObject(name + "Pool");
    auto* pool = poolObj->AddComponent<PoolingManagerBase>();
    auto* go = rt::World::Get().CreateObject(name, poolObj);
    go->SetLayer(rt::Layers::Register("Build"));
    go->SetActive(false);
    auto* col = go->AddComponent<rt::BoxCollider2D>();
    // A tile is 18 units and the box is 2 short of the full span, so objects on adjacent tiles
    // don't touch. For 2x1 tiles the size is 34 by 16 and the offset 9, 0, which keeps the origin
    // at the centre of the lower-left tile.
    col->size = {tiles.x * 18.0f - 2, tiles.y * 18.0f - 2};
    col->offset = {(tiles.x - 1) * 9.0f, (tiles.y - 1) * 9.0f};
    auto* bo = go->AddComponent<BuildObject>();
    bo->tileSize = tiles;
    bo->isCanFlip = flip;
    bo->myCol = col;
    auto* drag = rt::World::Get().CreateObject("BuildDrag", go);
    drag->SetLayer(rt::Layers::Register("BuildDrag"));
    auto* dragCol = drag->AddComponent<rt::BoxCollider2D>();
    dragCol->size = col->size;
    dragCol->offset = col->offset;
    dragCol->isTrigger = true;
    auto* bd = drag->AddComponent<BuildDrag>();
    bd->buildObject = bo;
    bd->myCol = dragCol;
    bo->myBuildDrag = bd;
    // The default of {0, 0} gives no surface; x alone decides, so pass y as well.
    if (surface.x > 0) {
      auto* top = rt::World::Get().CreateObject("Top", go);
      top->SetLayer(rt::Layers::Register("GroundSpace"));
      top->transform.SetLocalPosition({0, 18, 0});
      auto* gsCol = top->AddComponent<rt::BoxCollider2D>();
      // Unlike the body, the surface covers its tiles in full: 2x1 gives 36 by 18.
      gsCol->size = {surface.x * 18.0f, surface.y * 18.0f};
      gsCol->offset = {(surface.x - 1) * 9.0f, (surface.y - 1) * 9.0f};
      gsCol->isTrigger = true;
      auto* gs = top->AddComponent<GroundSpace>();
      gs->tileSize = surface;
      gs->myGroundCol = gsCol;
      gs->myBuildObject = bo;
      bo->myGroundSpace = gs;
    }
    pool->poolObject = bo;
    // Both lists grow together, so one index finds a template and its pool.
    stage->buildObjectCollection.buildObjects.emplace_back(bo);
    stage->buildObjectCollection.buildObjectPoolingManagers.emplace_back(pool);
    stage->buildObjectCollection.Init();
    return bo;
  }

  BuildObject* Place(BuildObject* tmpl, rt::Vec2i tile) {
    BuildObject* bo = tmpl->PopObject<BuildObject>();
    rt::Vec2 c = MyExtensions::GetTilePositionToWorldPosition(tile);
    TouchController::BuildLaunch(bo, {c.x, c.y, 0}, true);
    return bo;
  }

  // The field follows the slot number directly, so it must bring its own separator: slot 2 with
  // ".x" appends "2.x".
  std::string Key(int slot, const std::string& field) {
    return dm->GetStageSaveTag("BuildObject.") + std::to_string(slot) + field;
  }
  // -1 means no count was ever saved, which differs from a saved 0.
  int Count() { return dm->GetInt(dm->GetStageSaveTag("BuildObject.Count"), -1); }

  // A world wall on a tile (blocks building).
  void Block(rt::Vec2i tile) {
    auto* go = rt::World::Get().CreateObject("Block");
    go->SetLayer(rt::Layers::Register("Obstacle"));
    go->transform.SetPosition(rt::Vec3(MyExtensions::GetTilePositionToWorldPosition(tile)));
    // 16 of the tile's 18 units, so a wall blocks its own tile without reaching into the next.
    go->AddComponent<rt::BoxCollider2D>()->size = {16, 16};
    blocks.push_back(go);
  }
  void ClearBlocks() {
    for (auto& b : blocks)
      if (b) rt::Destroy(b.Get());
    blocks.clear();
  }
  std::vector<rt::Ref<rt::GameObject>> blocks;

  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
  UnitManager* um = nullptr;
  TouchController* tc = nullptr;
  StageInformation* stage = nullptr;
  // The Obstacle bit alone, without Build.
  uint32_t blockMask = 0;
};
