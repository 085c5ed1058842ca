/*
 * Keeps the list of placed build objects in step with numbered save slots. An object's position in
 * buildObjects is its slot number, so entries are never shifted: a freed slot in the middle
 * becomes null and is reused later. The saved count is the length of the list, freed slots
 * included, and LoadAll walks that many slots, finds the pool each one names and takes an object
 * from it. Keys and the way a slot's text is read depend on whether the game is in a stage, so the
 * game state must be right before loading or saving.
 */
#include "core/UnitManager.h"

#include <cstdlib>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PoolingManagerBase.h"
#include "engine/core/log.h"
#include "stage/layout/StageInformation.h"
#include "stage/build/BuildDrag.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"

// Scenes and prefabs name the trap layer before any manager runs (the stage check loads them alone).
static const int kTrapLayer = rt::Layers::Register("Trap");

RT_REGISTER(UnitManager) {
  RT_FIELD(buildLayers);
  RT_FIELD(bloackLayers);
  RT_FIELD(trapLayers);
  RT_FIELD(playerLayer);
  RT_METHOD(LoadAll);
  RT_METHOD(ClearAllBuild);
  RT_METHOD(ResetMyRoomBuilds);
}

void UnitManager::SingletonAwake() {
  // Scene data may leave the masks empty: the game's standard layers then.
  if (!buildLayers.value) buildLayers.value = rt::Layers::Mask({"Build"});
  if (!bloackLayers.value) bloackLayers.value = rt::Layers::Mask({"Obstacle", "Build"});
  // Register returns a layer number, which the shift turns into a mask with one bit: number 3
  // would give 8.
  if (!trapLayers.value) trapLayers.value = 1u << rt::Layers::Register("Trap");
  if (!playerLayer.value) playerLayer.value = rt::Layers::Mask({"Player"});
}

bool UnitManager::InStage() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->gameState == GameManager::GameState::Stage;
}

std::string UnitManager::CountKey() {
  DataManager* dm = DataManager::Instance();
  // Outside a stage, or without a store, the personal room's key is used.
  if (dm && InStage()) return dm->GetStageSaveTag(roomCountText);
  return myRoomCountText;
}

int UnitManager::LoadCount() {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetInt(CountKey(), 0) : 0;
}

void UnitManager::SaveCount() {
  if (DataManager* dm = DataManager::Instance()) dm->SetInt(CountKey(), static_cast<int>(buildObjects.size()));
}

void UnitManager::AddBuildObject(BuildObject* bo, bool doSave) {
  // Without saving, the entry goes to the end and no free slot is filled. LoadAll relies on this
  // to keep a null at its own slot number.
  if (!doSave) {
    buildObjects.emplace_back(bo);
    return;
  }
  for (size_t i = 0; i < buildObjects.size(); ++i)
    if (!buildObjects[i]) {
      // Takes the lowest free slot: with A, null, C the new object gets slot 1. The length does
      // not change, so the saved count still holds. With no free slot it would get slot 3 and a
      // count of 4 would be saved.
      if (bo) bo->saveIndex = static_cast<int>(i);
      buildObjects[i] = bo;
      return;
    }
  if (bo) bo->saveIndex = static_cast<int>(buildObjects.size());
  buildObjects.emplace_back(bo);
  SaveCount();
}

int UnitManager::IndexOf(const BuildObject* bo) const {
  for (size_t i = 0; i < buildObjects.size(); ++i)
    if (buildObjects[i].Get() == bo) return static_cast<int>(i);
  return -1;
}

void UnitManager::RemoveBuildObject(BuildObject* bo, bool doSave) {
  if (!bo) return;
  // An object standing on another one is detached from its owner and put back under its pool's
  // node. It returns before the slot code, so the list and the saved count stay untouched.
  if (BuildObject* owner = bo->parentObject.Get()) {
    if (owner->myGroundSpace) owner->myGroundSpace->RemoveChildObject(bo, true);
    bo->parentObject = nullptr;
    if (PoolingManagerBase* pool = bo->myPoolManager.Get()) bo->gameObject()->SetParent(pool->PoolNode(), true);
    return;
  }
  // The registry's own record of where the object is, not a field that a
  // pooled copy may carry over from its last use.
  int slot = IndexOf(bo);
  if (slot < 0) return;
  // Only the last slot can be dropped without renumbering others. Of three objects, removing slot
  // 1 leaves null there and a count of 3; removing slot 2 shortens the list, and the lower count
  // keeps LoadAll from reading that slot.
  if (slot != static_cast<int>(buildObjects.size()) - 1) {
    if (doSave) bo->SetSaveTagNull();
    buildObjects[static_cast<size_t>(slot)] = nullptr;
    return;
  }
  buildObjects.pop_back();
  if (doSave) SaveCount();
}

// The pool a saved slot names, or null when the text is not one the game
// writes (a damaged stage slot, a furniture id the catalogue no longer has):
// that slot is then left free and the rest of the place loads.
PoolingManagerBase* UnitManager::PoolOfSlot(const std::string& text, const std::string& key) {
  if (InStage()) {
    StageInformation* stage = StageInformation::Current();
    char* end = nullptr;
    long idx = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so "12a" leaves end at 'a' and is refused.
    // Empty text would pass as 0, but LoadAll filters it out before calling.
    if (!stage || *end != '\0') {
      rt::LogWarning("{}: '{}' is not a build-object pool number; the slot is left free", key, text);
      return nullptr;
    }
    return stage->buildObjectCollection.Pool(static_cast<int>(idx), key);
  }
  DataDictionary* dd = DataDictionary::Instance();
  // Without a dictionary this is an empty iterator that must not be compared, so the next
  // condition tests dd first.
  auto it = dd ? dd->goodsIdToGoodsInformation.find(text) : decltype(dd->goodsIdToGoodsInformation.end()){};
  if (!dd || it == dd->goodsIdToGoodsInformation.end() || !it->second || !it->second->myBuildObject) {
    rt::LogWarning("{}: goods '{}' is no furniture of the catalogue; the slot is left free", key, text);
    return nullptr;
  }
  BuildObject* tmpl = it->second->myBuildObject.Get();
  PoolingManagerBase* pool = tmpl->myPoolManager.Get();
  if (!pool) rt::LogWarning("{}: furniture '{}' has no pool; the slot is left free", key, text);
  return pool;
}

bool UnitManager::LoadAll() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return false;
  int n = LoadCount();
  for (int s = 0; s < n; ++s) {
    std::string key = BuildObject::SlotPrefix() + std::to_string(s) + "GoodsId";
    std::string text = dm->GetString(key, "");
    PoolingManagerBase* pool = text.empty() ? nullptr : PoolOfSlot(text, key);
    BuildObject* obj = pool ? pool->PopObject<BuildObject>() : nullptr;
    if (!obj) {
      AddBuildObject(nullptr, false);  // the slot stays free, later slots keep their numbers
      continue;
    }
    obj->LoadAll(s);
  }
  return true;
}

void UnitManager::ClearAllBuild() {
  // Works on a copy, because RemoveBuildObject changes buildObjects during the loop.
  std::vector<rt::Ref<BuildObject>> list = buildObjects;
  for (auto& ref : list)
    if (BuildObject* bo = ref.Get()) {
      bo->ClearObject(true);
      RemoveBuildObject(bo, false);
    }
  // Nulls can remain: with A and B, removing A leaves null in slot 0 and removing B only drops
  // slot 1.
  buildObjects.clear();
}

void UnitManager::ResetMyRoomBuilds() {
  ClearAllBuild();
  // ClearAllBuild saves nothing, so the room's count is zeroed here; LoadAll then has no slots to
  // visit.
  if (DataManager* dm = DataManager::Instance()) dm->SetInt(myRoomCountText, 0);
}

bool UnitManager::CheckBuildObjectGoodsType(GoodsInformation::GoodsType goodsType) {
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return false;
  for (auto& ref : buildObjects) {
    BuildObject* bo = ref.Get();
    if (!bo) continue;
    GoodsInformation* g = dd->GetGoodsOfBuildTemplate(bo->Template()->gameObject());
    if (g && g->myGoodsType == goodsType) return true;
  }
  return false;
}

void UnitManager::SetBuildDrag(BuildPosition buildPosition) {
  // One pass switches on the drags of the wanted position and switches off the others.
  for (auto& ref : buildObjects)
    if (BuildObject* bo = ref.Get())
      if (BuildDrag* drag = bo->myBuildDrag.Get()) drag->SetActive(bo->myBuildPosition == buildPosition);
}
