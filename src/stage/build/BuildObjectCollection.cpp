/*
 * Ties build-object templates to their pools by list position, writes the live objects out as a
 * first save and empties the pools. Init must run before SaveFirst: it enters the scene's own
 * objects in the pools' live lists, which SaveFirst walks, and sets the templateIndex that a stage
 * save stores.
 */
#include "stage/build/BuildObjectCollection.h"

#include "core/IdObject.h"
#include "core/PoolingManagerBase.h"
#include "core/UnitManager.h"
#include "engine/core/log.h"
#include "stage/build/BuildObject.h"

void BuildObjectCollection::RtReflect(rt::TypeBuilder<BuildObjectCollection>& b) {
  RT_FIELD(buildObjects);
  RT_FIELD(buildObjectPoolingManagers);
}

void BuildObjectCollection::Init() {
  auto bind = [](PoolObjectBase* o, PoolingManagerBase* pool, int i) {
    auto* bo = dynamic_cast<BuildObject*>(o);
    if (!bo) return;
    bo->myPoolManager = pool;
    bo->isGlobal = false;
    bo->templateIndex = i;
  };
  // This pass also reaches templates that have no pool; they still get their index, with a null
  // pool.
  for (size_t i = 0; i < buildObjects.size(); ++i) {
    PoolingManagerBase* pool = i < buildObjectPoolingManagers.size() ? buildObjectPoolingManagers[i].Get() : nullptr;
    bind(buildObjects[i].Get(), pool, static_cast<int>(i));
  }
  for (size_t i = 0; i < buildObjectPoolingManagers.size(); ++i) {
    PoolingManagerBase* pool = buildObjectPoolingManagers[i].Get();
    if (!pool) continue;
    // Objects authored in the scene stand, shown, under their pool's node: they
    // are the pool's live objects.
    for (rt::GameObject* child : pool->PoolNode()->Children()) {
      auto* bo = child->GetComponent<BuildObject>();
      if (!bo || !child->ActiveSelf() || bo == pool->poolObject.Get()) continue;
      // Objects already listed are not added again, so a second Init makes no duplicates.
      bool known = false;
      for (auto& r : pool->popList) known = known || r.Get() == bo;
      for (auto& r : pool->poolList) known = known || r.Get() == bo;
      if (!known) pool->popList.emplace_back(bo);
    }
    bind(pool->poolObject.Get(), pool, static_cast<int>(i));
    for (auto& o : pool->popList) bind(o.Get(), pool, static_cast<int>(i));
    for (auto& o : pool->poolList) bind(o.Get(), pool, static_cast<int>(i));
  }
}

void BuildObjectCollection::SaveFirst() {
  UnitManager* um = UnitManager::Instance();
  int s = 0;
  for (auto& poolRef : buildObjectPoolingManagers) {
    PoolingManagerBase* pool = poolRef.Get();
    if (!pool) continue;
    // A copy is walked, so the loop holds even if popList changes during the calls below.
    std::vector<rt::Ref<PoolObjectBase>> live = pool->popList;
    for (auto& o : live) {
      auto* bo = dynamic_cast<BuildObject*>(o.Get());
      if (!bo) continue;
      if (um) um->AddBuildObject(bo, true);
      // Slots run on across pools: if the first holds 2 objects and the second 3, they take 0 to 1
      // and 2 to 4. Both the slot and the id number must be set before SaveAll writes them.
      bo->saveIndex = s;
      if (bo->myIdObject) bo->myIdObject->InitIdNumber();
      bo->SaveAll();
      ++s;
    }
  }
}

void BuildObjectCollection::ClearAll() {
  for (auto& pool : buildObjectPoolingManagers)
    if (pool) pool->ClearPopList();
}

PoolingManagerBase* BuildObjectCollection::Pool(int index, const std::string& where) const {
  // The index can come from saved text, so it is checked for range, and for an empty entry, before
  // use.
  if (index < 0 || index >= static_cast<int>(buildObjectPoolingManagers.size()) ||
      !buildObjectPoolingManagers[static_cast<size_t>(index)]) {
    rt::LogWarning("{}: no build-object pool number {}; left out", where, index);
    return nullptr;
  }
  return buildObjectPoolingManagers[static_cast<size_t>(index)].Get();
}
