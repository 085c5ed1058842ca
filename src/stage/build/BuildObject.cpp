/*
 * Carries a placeable object through its life: taken from a pool, shown half transparent while it
 * is moved, set down on the floor or on another object's surface, saved and handed back. The three
 * mode setters switch collider, sorting layer and opacity together, and parentObject tells a floor
 * object from one standing on a surface. Save keys are built from saveIndex, so it must be set
 * before anything is read or written. An object on a surface is stored under its owner's keys
 * instead. Whatever happens to an object is passed on through myGroundSpace to the objects
 * standing on it.
 */
#include "stage/build/BuildObject.h"

#include <nlohmann/json.hpp>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/IdObject.h"
#include "core/PoolingManagerBase.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/actions/EventObject.h"
#include "stage/touch/TouchController.h"
#include "stage/build/BuildDrag.h"
#include "stage/build/BuildLayerInformation.h"
#include "stage/build/BuildObjectSkinController.h"
#include "stage/build/GroundSpace.h"
#include "core/MyExtensions.h"
#include "stage/build/MultipleEventAction.h"

// The layers of surfaces and drag handles, known before any scene names them.
static const bool kBuildLayers = [] {
  rt::Layers::Register("GroundSpace");
  rt::Layers::Register("BuildDrag");
  // Dragged objects and markers draw above the room.
  if (!rt::SortingLayers::Exists("ObjectUI")) {
    // The whole list is read, extended and set again, so the existing layers keep their order and
    // the new one comes last.
    std::vector<std::string> names = rt::SortingLayers::Names();
    names.push_back("ObjectUI");
    rt::SortingLayers::Set(names);
  }
  return true;
}();

RT_REGISTER(BuildObject) {
  b.Base<PoolObjectBase>();
  RT_FIELD(isGlobal);
  RT_FIELD(templateIndex);
  RT_FIELD(myBuildPosition);
  RT_FIELD(isCanBuildOnGroundSpace);
  RT_FIELD(isSkyBuild);
  RT_FIELD(tileSize);
  RT_FIELD(targetSortingOrder);
  RT_FIELD(isCanFlip);
  RT_FIELD(flipTrf);
  RT_FIELD(myCol);
  RT_FIELD(myRb2d);
  RT_FIELD(orderGroup);
  RT_FIELD(myRens);
  RT_FIELD(eventObject);
  RT_FIELD(activeEvent);
  RT_FIELD(ClearEvent);
  RT_FIELD(removeEvent);
  RT_FIELD(removeEvent2);
  RT_FIELD(flipEvent);
  RT_FIELD(myGroundSpace);
  RT_FIELD(myBuildDrag);
  RT_FIELD(myIdObject);
  RT_FIELD(buildObjectSkinController);
  RT_METHOD(ChangeFlip);
  RT_METHOD(RemoveObject);
}

void BuildObject::Awake() { CacheParts(); }

// Copies of an inactive template wake only when first shown, after build mode
// has set their look: the looks fetch their parts themselves.
void BuildObject::CacheParts() {
  // Each part is looked up only while unset, so references assigned in the scene win and the mode
  // setters can call this again at little cost.
  if (!myRb2d) myRb2d = gameObject()->GetComponent<rt::Rigidbody2D>();
  if (!myCol) myCol = gameObject()->GetComponent<rt::Collider2D>();
  if (!orderGroup) orderGroup = gameObject()->GetComponent<rt::SortingGroup>();
  // Pictures that carry a BuildDrag are left out, so the drag handle keeps its own opacity when
  // the ghost mode fades the rest.
  if (myRens.empty())
    for (rt::SpriteRenderer* r : gameObject()->GetComponentsInChildren<rt::SpriteRenderer>(true))
      if (!r->gameObject()->GetComponent<BuildDrag>()) myRens.emplace_back(r);
  // The surface needs this link before it is saved or loaded: without an owner it has no keys and
  // returns at once.
  if (myGroundSpace && !myGroundSpace->myBuildObject) myGroundSpace->myBuildObject = this;
  if (eventObject && !eventObject->myBuildObject) eventObject->myBuildObject = this;
}

std::string BuildObject::SlotPrefix() {
  GameManager* gm = GameManager::Instance();
  DataManager* dm = DataManager::Instance();
  // Outside a stage, or while either manager is absent, the room's prefix is used.
  if (gm && dm && gm->gameState == GameManager::GameState::Stage) return dm->GetStageSaveTag("BuildObject.");
  return "MyRoom.BuildObject.";
}

// The parts are joined without separators: slot 3 and the tag "position" give
// "MyRoom.BuildObject.3position" in the room. The second argument has no effect on the key.
std::string BuildObject::GetSaveIdTag(const std::string& targetTag, const std::string&) const {
  return SlotPrefix() + std::to_string(saveIndex) + targetTag;
}

// The index goes after the tag: slot 3, tag "fliped" and index 1 end in "3fliped1".
std::string BuildObject::GetSaveIdTag(const std::string& targetTag, int index, const std::string& slotTag) const {
  return GetSaveIdTag(targetTag, slotTag) + std::to_string(index);
}

// Two objects are of the same kind when this returns the same pointer for both. An object without
// a pool, or whose pool holds no BuildObject, counts as its own template.
BuildObject* BuildObject::Template() const {
  PoolingManagerBase* pool = myPoolManager.Get();
  BuildObject* t = pool ? dynamic_cast<BuildObject*>(pool->poolObject.Get()) : nullptr;
  return t ? t : const_cast<BuildObject*>(this);
}

std::string BuildObject::GoodsIdValue() const {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->gameState == GameManager::GameState::Stage) return std::to_string(templateIndex);
  DataDictionary* dd = DataDictionary::Instance();
  // The lookup goes by the template's game object, not by this copy's.
  GoodsInformation* g = dd ? dd->GetGoodsOfBuildTemplate(Template()->gameObject()) : nullptr;
  return g ? g->myGoodsId : std::string();
}

void BuildObject::SaveAll() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  dm->SetString(GetSaveIdTag(goodsIdText), GoodsIdValue());
  dm->SetVector2(GetSaveIdTag(position), BodyPosition());
  if (myGroundSpace) myGroundSpace->SaveAll();
  if (myIdObject) dm->SetInt(GetSaveIdTag(idNumberStr), myIdObject->myIdNumber);
  // An object on a surface is skipped here because the owner's surface writes its facing along
  // with its tile.
  if (isCanFlip && !parentObject) SetFlipSaved(isFliped, true);
}

void BuildObject::LoadAll(int slot) {
  DataManager* dm = DataManager::Instance();
  // The slot comes first, since each key below is built from it.
  saveIndex = slot;
  rt::Vec2 p = dm ? dm->GetVector2(GetSaveIdTag(position), {0, 0}) : rt::Vec2{};
  TouchController::BuildLaunch(this, {p.x, p.y, 0}, false);
  // The surface is filled after the launch, so its owner is already set up when the children
  // arrive.
  if (myGroundSpace) myGroundSpace->LoadAll();
  if (myIdObject) myIdObject->LoadAll(dm ? dm->GetInt(GetSaveIdTag(idNumberStr), 0) : 0);
  // The facing has just been read from the store, so it is applied without being written back.
  if (isCanFlip) SetFlip(GetFlipSaved(), false);
}

void BuildObject::SetSaveTagNull() {
  // Only the goods text is emptied. The slot's position, facing and id stay in the store until
  // another save overwrites them.
  if (DataManager* dm = DataManager::Instance()) dm->SetString(GetSaveIdTag(goodsIdText), "");
}

BuildLayerInformation BuildObject::LayerInformation() const {
  if (TouchController* tc = TouchController::Instance()) return tc->GetLayerInformation(this);
  return BuildLayerInformation{};
}

static void SetCollider(rt::Collider2D* c, bool on) {
  if (c) c->SetEnabled(on);
}

void BuildObject::SetGhostMode() {
  // An inactive copy has not run Awake yet, so its parts must be found before they are changed.
  CacheParts();
  SetCollider(myCol.Get(), false);
  BuildLayerInformation layer = LayerInformation();
  if (orderGroup) orderGroup->sortingLayerName = layer.ghostSortingLayerName;
  for (auto& r : myRens)
    if (r) r->color.a = 0.5f;
  if (myGroundSpace) {
    myGroundSpace->SetTouchActive(false);
    // Each object standing on the surface fades and changes layer as well, so the stack looks like
    // one ghost.
    myGroundSpace->SetGhostMode();
  }
}

void BuildObject::SetGroundMode() {
  CacheParts();
  // This is also reached for children through their owner's surface, and their colliders must stay
  // off while they have a parent.
  SetCollider(myCol.Get(), !parentObject);
  BuildLayerInformation layer = LayerInformation();
  if (orderGroup) {
    orderGroup->sortingLayerName = layer.buildSortingLayerName;
    orderGroup->sortingOrder = GetMyFromParentOrder();
  }
  for (auto& r : myRens)
    if (r) r->color.a = 1.0f;
  if (myGroundSpace) {
    myGroundSpace->SetTouchActive(true);
    myGroundSpace->SetGroundMode();
  }
  if (eventObject) eventObject->isUpSpaceMode = false;
}

void BuildObject::SetChildMode(GroundSpace* targetGroundSpace, rt::Vec2i targetPosition) {
  CacheParts();
  SetCollider(myCol.Get(), false);
  BuildLayerInformation layer = LayerInformation();
  for (auto& r : myRens)
    if (r) r->color.a = 1.0f;
  if (myGroundSpace) myGroundSpace->SetTouchActive(false);
  // The surface is used without a null test, so the caller must pass a real one.
  BuildObject* owner = targetGroundSpace->myBuildObject.Get();
  parentObject = owner;
  // Drawn inside the owner's group, so the table and its cups sort as one.
  if (owner && owner->orderGroup) gameObject()->SetParent(owner->orderGroup->gameObject(), true);
  // This has to come before the sorting order is computed, because GetMyFromParentOrder looks the
  // object up in the owner's list to find its tile.
  targetGroundSpace->AddChildObject(this, targetPosition);
  if (orderGroup) {
    orderGroup->sortingLayerName = layer.buildSortingLayerName;
    orderGroup->sortingOrder = GetMyFromParentOrder();
  }
}

// On a surface, lower rows get higher orders and draw in front: with a height of 3, row 0 gets 3
// and row 2 gets 1. An object not found in the list is treated as being on tile (0, 0). On the
// floor the object's own targetSortingOrder applies.
int BuildObject::GetMyFromParentOrder() const {
  BuildObject* owner = parentObject.Get();
  if (!owner || !owner->myGroundSpace) return targetSortingOrder;
  rt::Vec2i tile{0, 0};
  owner->myGroundSpace->FindChild(this, &tile, nullptr);
  return owner->myGroundSpace->tileSize.y - tile.y;
}

void BuildObject::ActiveObject(rt::Vec3 targetPosition) {
  gameObject()->SetActive(true);
  // Taken back earlier, its tappable part was switched off with it.
  if (eventObject && !eventObject->gameObject()->ActiveSelf()) eventObject->gameObject()->SetActive(true);
  // The body takes only x and y, so the transform is set as well to bring in z.
  SetBodyPosition(targetPosition.xy());
  transform().SetPosition(targetPosition);
  activeEvent.Invoke();
}

void BuildObject::ClearObject(bool clearFlip) {
  if (clearFlip && isCanFlip) SetFlip(false, false);
  // Each child is cleared by this same method, so stacked objects are emptied from the top down
  // before this one goes back to its pool.
  if (myGroundSpace) myGroundSpace->ClearChildObjects();
  ClearEvent.Invoke();
  DisableObject();
}

void BuildObject::RemoveObject() {
  removeEvent.Invoke();
  // What stands on it goes with it: items back to the hero, the rest to their pools.
  if (myGroundSpace && myGroundSpace->HasChildren()) {
    // The children are copied out first because RemoveChildObject erases from the list being read.
    std::vector<BuildObject*> children;
    for (auto& [child, tile] : myGroundSpace->buildObjects)
      if (child) children.push_back(child.Get());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      BuildObject* child = *it;
      // Saving is held back for each child and done once after the loop, when the list has been
      // emptied.
      myGroundSpace->RemoveChildObject(child, false);
      if (!EventActionGetBuildItem::ReturnToHero(child)) child->ClearObject(true);
    }
    myGroundSpace->SaveAll();
  }
  if (myIdObject) myIdObject->RemoveCall();
  // Taken off the field for good: the next object in this slot (or this one,
  // placed again) starts unturned instead of inheriting the facing.
  if (isCanFlip) SetFlip(false, false);
  if (!parentObject)
    for (EventActionFlipWithIcon* flip : gameObject()->GetComponentsInChildren<EventActionFlipWithIcon>(true))
      flip->SetSeeRight(false);
  DisableObject();
  if (UnitManager* um = UnitManager::Instance()) um->RemoveBuildObject(this, true);
  // removeEvent fires while the object is still whole, this one after it has been disabled and
  // dropped by the unit manager.
  removeEvent2.Invoke();
}

BuildObject* BuildObject::PopLaunch(rt::Vec3 targetPosition) {
  BuildObject* copy = PopObject<BuildObject>();
  if (!copy) return nullptr;
  TouchController::BuildLaunch(copy, targetPosition, true);
  return copy;
}

// Mirrors the picture by turning flipTrf half a turn about the y axis. The new facing is recorded
// before flipEvent fires, so a listener that reads isFliped sees the new value.
void BuildObject::SetFlip(bool fliped, bool doSave) {
  SetFlipSaved(fliped, doSave);
  if (rt::GameObject* t = flipTrf.Get()) t->transform.SetLocalEulerAngles({0, fliped ? 180.0f : 0.0f, 0});
  flipEvent.InvokeWith(rt::Json(fliped));
}

// Starts from the stored facing for a floor object and from the one in memory for a child, then
// saves the opposite.
void BuildObject::ChangeFlip() { SetFlip(!GetFlipSaved(), true); }

void BuildObject::SetFlipSaved(bool fliped, bool doSave) {
  isFliped = fliped;
  if (!doSave) return;
  // A child's facing is part of its owner's save, so the owner writes everything again. isFliped
  // is already set above, which lets that save pick up the new value.
  if (BuildObject* owner = parentObject.Get()) {
    owner->SaveAll();
    return;
  }
  if (DataManager* dm = DataManager::Instance()) dm->SetBool(GetSaveIdTag(flipedStr), fliped);
}

// For a floor object this replaces isFliped with the stored value, so a facing set without saving
// is lost here. A key that was never written reads as false.
bool BuildObject::GetFlipSaved() {
  if (parentObject) return isFliped;
  DataManager* dm = DataManager::Instance();
  isFliped = dm ? dm->GetBool(GetSaveIdTag(flipedStr), false) : false;
  return isFliped;
}

void BuildObject::SetVisualActive(bool b) { gameObject()->SetActive(b); }

// Only the pictures are switched; the game object stays active, unlike with SetVisualActive.
void BuildObject::SetVisualActiveReal(bool b) {
  for (auto& r : myRens)
    if (r) r->SetEnabled(b);
}

// Tells on which side of the footprint a neighbouring tile lies, as a step from the footprint
// towards it. With a size of 2 by 1 and a pivot of (2, 0), tile (1, 0) matches and the result is
// (1, 0). A pivot that touches no footprint tile edge to edge, such as a diagonal one, gives (0,
// 0).
rt::Vec2i BuildObject::CheckPivotDir(rt::Vec2i targetPivot) const {
  for (int y = 0; y < tileSize.y; ++y)
    for (int x = 0; x < tileSize.x; ++x) {
      rt::Vec2i t{x, y};
      auto is = [&](rt::Vec2i d) { return targetPivot.x + d.x == t.x && targetPivot.y + d.y == t.y; };
      if (is({-1, 0})) return {1, 0};
      if (is({1, 0})) return {-1, 0};
      if (is({0, -1})) return {0, 1};
      if (is({0, 1})) return {0, -1};
    }
  return {0, 0};
}

rt::Vec2 BuildObject::BodyPosition() const {
  if (myRb2d) return myRb2d->Position();
  return transform().Position().xy();
}

void BuildObject::SetBodyPosition(rt::Vec2 p) {
  // Without a body the transform is moved and its z is kept.
  if (myRb2d) myRb2d->SetPosition(p);
  else transform().SetPosition({p.x, p.y, transform().Position().z});
}

rt::Vec2i BuildObject::TilePosition() const { return MyExtensions::GetTilePosition(BodyPosition()); }

// The origin is the corner with the lowest x and y: a 2 by 2 object from (3, 5) covers (3, 5), (4,
// 5), (3, 6) and (4, 6).
std::vector<rt::Vec2i> BuildObject::FootprintFrom(rt::Vec2i origin) const {
  std::vector<rt::Vec2i> out;
  for (int y = 0; y < tileSize.y; ++y)
    for (int x = 0; x < tileSize.x; ++x) out.push_back({origin.x + x, origin.y + y});
  return out;
}
