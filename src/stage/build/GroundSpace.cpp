/*
 * Manages the tile grid on top of an object: which objects stand where, how tiles map to world
 * positions, and how the contents are saved under the owner's keys. buildObjects lists each child
 * with its origin tile and is what gets saved, while v2IntToBo maps covered tiles to children for
 * the free-tile test, so both must change together. In build mode, pooled markers show where the
 * held object can go. Moves and mode changes are handed down to the children, which may carry
 * surfaces of their own.
 */
#include "stage/build/GroundSpace.h"

#include <algorithm>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/IdObject.h"
#include "core/PoolingManagerBase.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildTile.h"

RT_REGISTER(GroundSpace) {
  RT_FIELD(myBuildObject);
  RT_FIELD(myGroundCol);
  RT_FIELD(tileSize);
  RT_FIELD(makeUpscaleAuto);
  RT_FIELD(v2ArrayClasses);
  RT_FIELD(lockV2List);
}

void GroundSpace::Awake() {
  if (!myBuildObject) myBuildObject = gameObject()->GetComponent<BuildObject>();
}

// Tiles are 18 units wide: with the surface at (100, 50), tile (2, 1) lies at (136, 68).
rt::Vec3 GroundSpace::GetWorldPostion(int x, int y) const {
  rt::Vec3 p = transform().Position();
  return {p.x + x * 18.0f, p.y + y * 18.0f, p.z};
}

rt::Vec2i GroundSpace::GetTilePosition(rt::Vec2 point) const {
  rt::Vec3 o = transform().Position();
  auto axis = [](float d) {
    // Nearest tile; a point exactly between two goes to the one farther from the origin.
    if (d > 0) return static_cast<int>(d + 9) / 18;
    // The cast and the division both round towards zero, so negative offsets need 9 taken off: -8
    // gives -17 / 18 = 0, and -9 gives -18 / 18 = -1.
    return static_cast<int>(d - 9) / 18;
  };
  return {axis(point.x - o.x), axis(point.y - o.y)};
}

std::vector<rt::Vec2i> GroundSpace::GetV2Array(rt::Vec2i t) const {
  // The list is stored row by row: with a width of 3, tile (1, 2) is entry 7. Only the flat index
  // is checked, so x must lie within the row.
  int i = tileSize.x * t.y + t.x;
  if (i < 0 || i >= static_cast<int>(v2ArrayClasses.size())) return {};
  return v2ArrayClasses[static_cast<size_t>(i)].vector2Ints;
}

bool GroundSpace::TileFree(rt::Vec2i t, const BuildObject* bo) const {
  if (t.x < 0 || t.y < 0 || t.x >= tileSize.x || t.y >= tileSize.y) return false;
  auto occ = v2IntToBo.find(t);
  // An entry whose object is gone no longer blocks the tile.
  if (occ != v2IntToBo.end() && occ->second) return false;
  if (std::find(lockV2List.begin(), lockV2List.end(), t) != lockV2List.end()) return false;
  return bo && bo->isCanBuildOnGroundSpace;
}

bool GroundSpace::CheckCanMakeBuild(rt::Vec2i t) const {
  TouchController* tc = TouchController::Instance();
  return TileFree(t, tc ? tc->targetBuildObject.Get() : nullptr);
}

bool GroundSpace::CheckCanMakeBuild(rt::Vec2i origin, const BuildObject* bo) const {
  if (!bo) return false;
  bool ok = true;
  // Tiles past the edge fail too: an object 2 wide at x = 2 on a surface 3 wide also needs x = 3,
  // which does not exist.
  for (rt::Vec2i t : bo->FootprintFrom(origin)) ok = TileFree(t, bo) && ok;  // all are tested
  return ok;
}

void GroundSpace::AddChildObject(BuildObject* bo, rt::Vec2i targetPosition) {
  if (!bo) return;
  buildObjects.emplace_back(bo, targetPosition);
  // Nothing is tested here, so callers check the tiles first; an overlapping child would take over
  // the map entry.
  for (rt::Vec2i t : bo->FootprintFrom(targetPosition)) v2IntToBo[t] = bo;
}

// The outputs are written only on success, so a caller sees its own starting values when the
// object is not found.
bool GroundSpace::FindChild(const BuildObject* bo, rt::Vec2i* tile, int* index) const {
  for (size_t i = 0; i < buildObjects.size(); ++i)
    if (buildObjects[i].first.Get() == bo) {
      if (tile) *tile = buildObjects[i].second;
      if (index) *index = static_cast<int>(i);
      return true;
    }
  return false;
}

void GroundSpace::RemoveChildObject(BuildObject* bo, bool isSave) {
  rt::Vec2i tile;
  int index = -1;
  if (bo && FindChild(bo, &tile, &index)) {
    for (rt::Vec2i t : bo->FootprintFrom(tile)) {
      auto it = v2IntToBo.find(t);
      // Only entries that still point to this object are erased, so a tile taken over by another
      // child keeps its owner.
      if (it != v2IntToBo.end() && it->second.Get() == bo) v2IntToBo.erase(it);
    }
    buildObjects.erase(buildObjects.begin() + index);
  }
  // Saved after the erase, so the store gets the shortened list.
  if (isSave) SaveAll();
  if (bo) bo->parentObject = nullptr;
}

void GroundSpace::ClearChildObjects() {
  // The children are copied first because RemoveChildObject erases from buildObjects. Nothing is
  // saved on the way, so the stored contents survive the clearing.
  tmpBuildObjects.clear();
  for (auto& [child, tile] : buildObjects) tmpBuildObjects.push_back(child);
  for (auto it = tmpBuildObjects.rbegin(); it != tmpBuildObjects.rend(); ++it) {
    BuildObject* child = it->Get();
    if (!child) continue;
    RemoveChildObject(child, false);
    child->ClearObject(true);
  }
  tmpBuildObjects.clear();
}

void GroundSpace::ReleaseTiles() {
  for (auto& [t, marker] : v2IntToFieldItemIcon)
    if (marker) marker->DisableObject();
  v2IntToFieldItemIcon.clear();
}

void GroundSpace::SetTiles() {
  // This only forgets the markers. ReleaseTiles must have run before, or those still shown would
  // not go back to their pool.
  v2IntToFieldItemIcon.clear();
  for (int y = 0; y < tileSize.y; ++y)
    for (int x = 0; x < tileSize.x; ++x) MakeTile({x, y});
}

BuildTile* GroundSpace::MakeTile(rt::Vec2i tile) {
  TouchController* tc = TouchController::Instance();
  PoolingManagerBase* pool = tc ? tc->buildTilePoolingManager.Get() : nullptr;
  BuildTile* marker = pool ? pool->PopObject<BuildTile>() : nullptr;
  if (!marker) return nullptr;
  // Entering the marker in the map is what lets ReleaseTiles hand it back later, including one
  // made for a tile outside the grid.
  v2IntToFieldItemIcon[tile] = marker;
  rt::Vec3 w = GetWorldPostion(tile);
  marker->SetTile({w.x, w.y, 0}, CheckCanMakeBuild(tile));
  return marker;
}

void GroundSpace::SetGhostPosition(BuildObject* bo, rt::Vec2 targetPosition) {
  if (!bo) return;
  rt::Vec2i t = GetTilePosition(targetPosition);
  rt::Vec3 w = GetWorldPostion(t);
  bo->SetBodyPosition(w.xy());
  bo->transform().SetPosition({w.x, w.y, -1});
  // Child positions are worked out from the surface's transform, so the object carrying them has
  // to be moved first.
  if (bo->myGroundSpace) bo->myGroundSpace->SetChildPositions();
  TouchController* tc = TouchController::Instance();
  for (rt::Vec2i f : bo->FootprintFrom(t)) {
    if (TileFree(f, bo)) continue;
    BuildTile* marker = nullptr;
    auto it = v2IntToFieldItemIcon.find(f);
    if (it != v2IntToFieldItemIcon.end()) marker = it->second.Get();
    // A ghost may hang over the edge, where SetTiles made no marker, so one is made on demand.
    if (!marker) marker = MakeTile(f);
    if (!marker) continue;
    // SetTile hides markers on blocked tiles, so this one has to be shown explicitly.
    marker->SetVisuable(true);
    marker->SetBuildable(false);
    if (tc) tc->redBuildTileList.emplace_back(marker);
  }
}

void GroundSpace::SetChildPositions() {
  for (auto& [child, tile] : buildObjects) {
    if (!child) continue;
    rt::Vec3 w = GetWorldPostion(tile);
    child->SetBodyPosition(w.xy());
    child->transform().SetPosition({w.x, w.y, -1});
    if (child->myGroundSpace) child->myGroundSpace->SetChildPositions();
  }
}

void GroundSpace::SetGhostMode() {
  for (auto& [child, tile] : buildObjects)
    if (child) child->SetGhostMode();
}

void GroundSpace::SetGroundMode() {
  for (auto& [child, tile] : buildObjects)
    if (child) child->SetGroundMode();
}

void GroundSpace::SetTouchActive(bool b) {
  if (myGroundCol) myGroundCol->SetEnabled(b);
}

void GroundSpace::SaveAll() {
  DataManager* dm = DataManager::Instance();
  BuildObject* owner = myBuildObject.Get();
  if (!dm || !owner) return;
  // Counts only children that still exist, which keeps the saved entries consecutive.
  int i = 0;
  for (auto& [child, tile] : buildObjects) {
    BuildObject* c = child.Get();
    if (!c) continue;
    dm->SetString(owner->GetSaveIdTag(buildDataIndexStr, i, {}), c->GoodsIdValue());
    // The same tag serves twice: with an index it holds a child's tile, without one the number of
    // children.
    dm->SetVector2(owner->GetSaveIdTag(countText, i, {}), {static_cast<float>(tile.x), static_cast<float>(tile.y)});
    if (c->isCanFlip) dm->SetBool(owner->GetSaveIdTag(flipedStr, i, {}), c->isFliped);
    if (c->myIdObject) dm->SetInt(owner->GetSaveIdTag(idNumberStr, i, {}), c->myIdObject->myIdNumber);
    // A child has no slot of its own; -1 marks that.
    c->saveIndex = -1;
    ++i;
  }
  // LoadAll reads only as many entries as this says. If three children become two, entry 2 stays
  // in the store but is not read.
  dm->SetInt(owner->GetSaveIdTag(countText), i);
}

// The pool a saved child goods text names: a pool index in a stage, a goods id in
// the room. Null (logged) for text the game did not write.
static PoolingManagerBase* PoolOfSavedGoods(const std::string& text, const std::string& key) {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->gameState == GameManager::GameState::Stage) {
    StageInformation* stage = StageInformation::Current();
    char* end = nullptr;
    long idx = std::strtol(text.c_str(), &end, 10);
    // Trailing characters, as in "12a", leave end before the terminator and are refused. Empty
    // text would pass that test, so it is checked separately.
    if (!stage || text.empty() || *end != '\0') {
      rt::LogWarning("{}: saved object '{}' is not a pool number; left out", key, text);
      return nullptr;
    }
    return stage->buildObjectCollection.Pool(static_cast<int>(idx), key);
  }
  DataDictionary* dd = DataDictionary::Instance();
  auto it = dd ? dd->goodsIdToGoodsInformation.find(text) : decltype(dd->goodsIdToGoodsInformation.end()){};
  // The dictionary is tested first, because without one the iterator is only a default value and
  // must not be compared.
  if (!dd || it == dd->goodsIdToGoodsInformation.end() || !it->second || !it->second->myBuildObject) {
    rt::LogWarning("{}: saved goods '{}' names no furniture; left out", key, text);
    return nullptr;
  }
  return it->second->myBuildObject->myPoolManager.Get();
}

void GroundSpace::LoadAll() {
  DataManager* dm = DataManager::Instance();
  BuildObject* owner = myBuildObject.Get();
  if (!dm || !owner) return;
  int n = dm->GetInt(owner->GetSaveIdTag(countText), 0);
  for (int i = 0; i < n; ++i) {
    rt::Vec2 tv = dm->GetVector2(owner->GetSaveIdTag(countText, i, {}), {0, 0});
    rt::Vec2i tile{static_cast<int>(tv.x), static_cast<int>(tv.y)};
    std::string key = owner->GetSaveIdTag(buildDataIndexStr, i, {});
    PoolingManagerBase* pool = PoolOfSavedGoods(dm->GetString(key, ""), key);
    BuildObject* child = pool ? pool->PopObject<BuildObject>() : nullptr;
    // An entry that yields no object is skipped and the rest still load.
    if (!child) continue;
    child->saveIndex = -1;
    TouchController::BuildChildLaunch(this, child, tile, false);
    // Applied without saving: a saving flip on a child runs the owner's SaveAll, which would store
    // the count of only those children loaded so far.
    if (child->isCanFlip) child->SetFlip(dm->GetBool(owner->GetSaveIdTag(flipedStr, i, {}), false), false);
    if (child->myIdObject) child->myIdObject->LoadAll(dm->GetInt(owner->GetSaveIdTag(idNumberStr, i, {}), 0));
  }
}
