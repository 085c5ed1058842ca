// Build mode of the touch controller: placement markers, the ghost that follows
// the finger, and what a press, a drag and a release do.
#include <algorithm>
#include <span>

#include "core/GameManager.h"
#include "core/IdObject.h"
#include "core/MyExtensions.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "core/UnitManager.h"
#include "custom/MyRoomController.h"
#include "custom/MyRoomTrashCan.h"
#include "custom/TutorialFurniture.h"
#include "engine/scene/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/actions/EventObject.h"
#include "stage/touch/GroundBlockTouch.h"
#include "stage/hero/Hero.h"
#include "stage/items/HaveItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/touch/TouchController.h"
#include "stage/hud/UIManager.h"
#include "stage/build/BuildDrag.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildTile.h"
#include "stage/build/GroundSpace.h"
#include "stage/dialogue/DialougeStatic.h"
#include "title/TitleController.h"

namespace {
// Adding and removing the move lock must use this same key, or the hero would stay locked after
// build mode ends.
constexpr const char* kBuildLock = "BuildMode";

CharacterSkinController* HeroSkin() {
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->hero.Get() : nullptr;
  return hero ? hero->characterSkinController.Get() : nullptr;
}
// Null outside the title, so the can calls below do nothing there and IsCoverOn reads false.
MyRoomTrashCan* TrashCan() {
  if (!GameManager::IsOnTitle()) return nullptr;
  return rt::World::Get().FindFirstOfType<MyRoomTrashCan>(true);
}
}  // namespace

// No object counts as a ground object. Sky is not a build position of its own: it is a wall object
// with isSkyBuild set.
BuildLayerInformation TouchController::GetLayerInformation(const BuildObject* bo) const {
  if (!bo) return groundBuildLayerInformation;
  switch (bo->myBuildPosition) {
    case UnitManager::BuildPosition::Carpet: return carpetBuildLayerInformation;
    case UnitManager::BuildPosition::Wall: return bo->isSkyBuild ? skyBuildLayerInformation : wallBuildLayerInformation;
    default: return groundBuildLayerInformation;
  }
}

void TouchController::PlayClip(const rt::AudioClipRef& clip) { SoundExtensions::FilterPlay(clip); }

// Stores the callbacks and the target, locks the hero, routes touches to the three build handlers,
// then lays the markers. The build area is the rectangle of targetTileSize tiles whose lowest
// corner is tilePivot.
void TouchController::BuildModeOn(BuildObject* targetBuild, rt::Vec2i tilePivot, rt::Vec2i targetTileSize,
                                  std::function<void()> doBuildAction, std::function<void()> uiTouchAction,
                                  int targetIdNumber) {
  nowTargetIdNumber = targetIdNumber;
  uiTouchActions = std::move(uiTouchAction);
  doBuildActions = std::move(doBuildAction);
  targetBuildObject = targetBuild;
  isBuildModeOn = true;
  if (CharacterMoveController* mover = Mover()) mover->moveLockReason.AddLockReason(kBuildLock);
  UIManager* ui = UIManager::Instance();
  if (ui && ui->groundBlockTouch)
    ui->groundBlockTouch->GroundBlockTouchOn([this](rt::PointerEventData& e) { BuildDown(e); },
                                             [this](rt::PointerEventData& e) { BuildUp(e); },
                                             [this](rt::PointerEventData& e) { BuildDrag(e); });
  lastTilePivot = tilePivot;
  lastTargetTileSize = targetTileSize;
  targetBuildPosition = targetBuild ? targetBuild->myBuildPosition : UnitManager::BuildPosition::Ground;
  lastBuildLayerInformation = targetBuildPosition == UnitManager::BuildPosition::Carpet ? carpetBuildLayerInformation
                              : targetBuildPosition == UnitManager::BuildPosition::Wall ? wallBuildLayerInformation
                                                                                         : groundBuildLayerInformation;
  // Must come after the area, the build position and the layer rules are set: the markers are laid
  // out from the first two and tested against the third.
  SetTile();
  if (uiTouchActions && ui) {
    // The cancel entry keeps its own copy of the callback, so a later BuildModeOn that replaces
    // uiTouchActions does not change what this entry runs.
    auto cancel = uiTouchActions;
    cancelId_ = ui->CancleActionAdd([cancel] { cancel(); }, this);
  }
}

// May run when build mode is not on. The lock, markers and touch state are cleared either way,
// while the touch block and the cover are only switched off if the mode really was on.
void TouchController::BuildModeOff() {
  bool wasOn = isBuildModeOn;
  isBuildModeOn = false;
  StopGhostRoutines();
  if (CharacterMoveController* mover = Mover()) mover->moveLockReason.RemoveLockReason(kBuildLock);
  for (auto& [tile, marker] : v2IntToFieldItemIcon)
    if (marker) marker->DisableObject();
  v2IntToFieldItemIcon.clear();
  if (UnitManager* um = UnitManager::Instance())
    for (auto& ref : um->buildObjects)
      if (BuildObject* bo = ref.Get())
        if (bo->myGroundSpace) bo->myGroundSpace->ReleaseTiles();
  // The list is dropped without hiding its tiles one by one, since the field markers were already
  // disabled above.
  redBuildTileList.clear();
  if (buildTilePoolingManager) buildTilePoolingManager->ClearPopList();
  UIManager* ui = UIManager::Instance();
  if (ui && ui->groundBlockTouch && wasOn) ui->groundBlockTouch->GroundBlockTouchOff();
  if (ui && cancelId_) ui->CancleActionRemove(cancelId_);
  cancelId_ = 0;
  // A press cut off by leaving: the ghost goes home, nothing half-placed stays.
  if (BuildObject* ghost = ghostBuildObject.Get(); ghost && buildTouchOn && buildDragState == BuildDragState::newBuild)
    ghost->ClearObject(true);
  // The touch state is reset only now, because the check above reads the ghost, buildTouchOn and
  // buildDragState to tell whether a new object was still under the finger.
  targetBuildObject = nullptr;
  ghostBuildObject = nullptr;
  buildTouchOn = false;
  touchBuildDrag = nullptr;
  dragOn = false;
  buildDragState = BuildDragState::none;
  if (wasOn) BuildTouchCoverSetActive(false);
}

// A blocking hit always refuses the point. Otherwise an allowing hit wins over forbidden ground,
// and a point with no hits at all is free. For example, forbidden ground with an allowing collider
// on it gives true, and adding a blocking collider there gives false. An empty mask counts as no
// hit.
bool TouchController::CheckCanBuildPoint(rt::Vec2 point) const {
  const BuildLayerInformation& l = lastBuildLayerInformation;
  // The trigger setting is shared by all physics queries, so it is switched on for these tests and
  // put back before returning.
  bool saved = rt::Physics2D::queriesHitTriggers;
  rt::Physics2D::queriesHitTriggers = true;
  bool blocked = l.cantBuildLayerMask && rt::Physics2D::OverlapPoint(point, l.cantBuildLayerMask);
  bool allowed = l.GroundCanBuildLayerMask && rt::Physics2D::OverlapPoint(point, l.GroundCanBuildLayerMask);
  bool ground = l.GroundCantBuildLayerMask && rt::Physics2D::OverlapPoint(point, l.GroundCantBuildLayerMask);
  rt::Physics2D::queriesHitTriggers = saved;
  return !blocked && (allowed || !ground);
}

// The marker is filed under its tile so the ghost steps can find it and turn it red. When the pool
// gives none, the tile simply has no entry, and those steps skip it.
BuildTile* TouchController::MakeTile(rt::Vec2i tile) {
  BuildTile* marker = buildTilePoolingManager ? buildTilePoolingManager->PopObject<BuildTile>() : nullptr;
  if (!marker) return nullptr;
  rt::Vec2 c = MyExtensions::GetTilePositionToWorldPosition(tile);
  marker->SetTile({c.x, c.y, 0}, CheckCanBuildPoint(c));
  v2IntToFieldItemIcon[tile] = marker;
  return marker;
}

// Rebuilds all markers from nothing: old ones are released first, so calling it again leaves no
// doubles. It runs on entering the mode, when a drag starts and after the hero is put down, since
// each marker's free or blocked look is tested only when it is made.
void TouchController::SetTile() {
  UnitManager* um = UnitManager::Instance();
  if (um) um->SetBuildDrag(targetBuildPosition);
  if (um)
    for (auto& ref : um->buildObjects)
      if (BuildObject* bo = ref.Get())
        if (bo->myGroundSpace) bo->myGroundSpace->ReleaseTiles();
  for (auto& [tile, marker] : v2IntToFieldItemIcon)
    if (marker) marker->DisableObject();
  v2IntToFieldItemIcon.clear();
  // Pivot (-1, 4) with size (3, 2) gives x from -1 to 1 and y from 4 to 5, six markers. A zero
  // size gives none.
  for (int y = 0; y < lastTargetTileSize.y; ++y)
    for (int x = 0; x < lastTargetTileSize.x; ++x) MakeTile({lastTilePivot.x + x, lastTilePivot.y + y});
  // Only ground objects can stand on another object's surface, so surfaces show their own tiles
  // for that position alone.
  if (targetBuildPosition == UnitManager::BuildPosition::Ground && um)
    for (auto& ref : um->buildObjects)
      if (BuildObject* bo = ref.Get())
        if (bo->myGroundSpace) bo->myGroundSpace->SetTiles();
}

// Finds the surface under a point, using the layer's own mask when it has one and the controller's
// general mask otherwise. With both empty there is no surface.
GroundSpace* TouchController::GroundSpaceAt(rt::Vec2 point) const {
  uint32_t mask = lastBuildLayerInformation.groundSpaceLayerMask ? lastBuildLayerInformation.groundSpaceLayerMask.value
                                                                 : groundSpaceLayerMask.value;
  if (!mask) return nullptr;
  bool saved = rt::Physics2D::queriesHitTriggers;
  rt::Physics2D::queriesHitTriggers = true;
  std::vector<rt::Collider2D*> hits = rt::Physics2D::OverlapPointAll(point, mask);
  rt::Physics2D::queriesHitTriggers = saved;
  // The ghost's own surface is passed over, or a dragged table could be set down on itself. The
  // first other active surface in the hit list is taken.
  for (rt::Collider2D* c : hits)
    if (GroundSpace* gs = c->gameObject()->GetComponentInParent<GroundSpace>())
      if (gs->gameObject()->ActiveInHierarchy() && gs != (ghostBuildObject ? ghostBuildObject->myGroundSpace.Get() : nullptr))
        return gs;
  return nullptr;
}

// Over a surface, that surface alone decides and the build area is not asked. Elsewhere the tile
// must lie in the area and the point must be free.
bool TouchController::CheckMakeGhost(rt::Vec2 point) {
  if (GroundSpace* gs = GroundSpaceAt(point)) return gs->CheckCanMakeBuild(gs->GetTilePosition(point), targetBuildObject.Get());
  return InBuildArea(MyExtensions::GetTilePosition(point)) && CheckCanBuildPoint(point);
}

// The far edges are outside: with pivot x 2 and width 3, tiles 2, 3 and 4 are in and 5 is out.
bool TouchController::InBuildArea(rt::Vec2i t) const {
  return t.x >= lastTilePivot.x && t.y >= lastTilePivot.y && t.x < lastTilePivot.x + lastTargetTileSize.x &&
         t.y < lastTilePivot.y + lastTargetTileSize.y;
}

// Smaller means nearer the front, so a lower y wins. Something standing on an object takes its
// owner's y and then 10000 off, which puts it before the owner: an owner at y 2 gives 20000, and a
// cup on it at y 2.5 gives 20000 + 2.5 - 10000 = 10002.5.
float TouchController::GetBuildSortingPoint(::BuildDrag* bd) {
  if (!bd) return 0;
  if (bd->isHero) {
    CharacterMoveController* mover = Hero::GetMover();
    return mover && mover->myRb2d ? mover->myRb2d->Position().y * 10000 : 0;
  }
  BuildObject* bo = bd->buildObject.Get();
  if (!bo) return 0;
  if (BuildObject* owner = bo->parentObject.Get()) return owner->BodyPosition().y * 10000 + bo->BodyPosition().y - 10000;
  return bo->BodyPosition().y * 10000;
}

bool TouchController::CompareBuildObject(::BuildDrag* a, ::BuildDrag* b) {
  return GetBuildSortingPoint(a) < GetBuildSortingPoint(b);
}

::BuildDrag* TouchController::GetFrontBuildDrag(rt::Vec2 worldPosition) {
  // With no mask set in the data, the layer is looked up by name and turned into a one-bit mask.
  uint32_t mask = buildDragLayerMask ? buildDragLayerMask.value : (1u << rt::Layers::Register("BuildDrag"));
  bool saved = rt::Physics2D::queriesHitTriggers;
  rt::Physics2D::queriesHitTriggers = true;
  // The hits go into the shared buildColliders buffer, so only the first n entries belong to this
  // query; the rest may be left from an earlier one.
  int n = rt::Physics2D::OverlapPointAll(worldPosition, std::span<rt::Collider2D*>(buildColliders), mask);
  rt::Physics2D::queriesHitTriggers = saved;
  std::vector<::BuildDrag*> drags;
  // A handle with neither hero nor object is dropped here: it would sort as 0 and could win the
  // press with nothing to move.
  for (int i = 0; i < n; ++i)
    if (::BuildDrag* d = buildColliders[static_cast<size_t>(i)]->gameObject()->GetComponent<::BuildDrag>())
      if (d->isHero || d->buildObject) drags.push_back(d);
  // Ascending order puts the front handle first, and the stable sort keeps the query's order
  // between equal ones.
  std::stable_sort(drags.begin(), drags.end(), CompareBuildObject);
  return drags.empty() ? nullptr : drags.front();
}

// Runs at the start of each ghost step, so red tiles do not trail behind the finger. A marker that
// is no longer red keeps its look.
void TouchController::ClearRedTiles() {
  for (auto& ref : redBuildTileList)
    if (BuildTile* t = ref.Get(); t && t->IsRed()) t->SetVisuable(false);
  redBuildTileList.clear();
}

// The title's room has its own cover, so there the stage's UI is never asked, even when no room
// controller is found.
void TouchController::BuildTouchCoverSetActive(bool b) {
  if (GameManager::IsOnTitle()) {
    if (MyRoomController* room = MyRoomController::Find()) room->BuildTouchCoverSetActive(b);
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->BuildTouchCoverSetActive(b);
}

bool TouchController::IsCoverOn() const {
  MyRoomTrashCan* can = TrashCan();
  return can && can->coverOpen;
}

void TouchController::TrashCanOn() {
  if (MyRoomTrashCan* can = TrashCan()) can->DoOn(false);
}

void TouchController::TrashCanOff() {
  if (MyRoomTrashCan* can = TrashCan()) can->DoOff(false);
}

void TouchController::TryPlayTutorialFurniture() {
  if (!GameManager::IsOnTitle()) return;
  // Only the room editor teaches: never over the title's other modes.
  GameManager* gm = GameManager::Instance();
  TitleController* title = gm ? gm->titleController.Get() : nullptr;
  if (!title || title->titlePanelMode != TitleController::TitlePanelMode::RoomMode) return;
  if (TutorialFurniture* t = rt::World::Get().FindFirstOfType<TutorialFurniture>(true))
    if (!t->IsSeen()) t->OnTutorialPanel();
}

// ---- press, drag, release ----

void TouchController::BuildDown(rt::PointerEventData& e) {
  // Ignores a second finger while one is down, and a press that comes at the same game time as the
  // last release.
  if (buildOffTime == rt::Time::time() || buildTouchOn) return;
  targetPointerId = e.pointerId;
  buildTouchOn = true;
  BuildTouchCoverSetActive(true);
  dragOn = false;
  startTouchPoint = e.worldPosition;
  buildPointerWorld = e.worldPosition;
  startTouchPointV2Int = MyExtensions::GetTilePosition(startTouchPoint);
  // Looked up even when a new object is about to be made: a drag that leaves the pressed object
  // needs it to switch from placing to moving.
  touchBuildDrag = GetFrontBuildDrag(startTouchPoint);
  BuildObject* tmpl = targetBuildObject.Get();
  // Placing comes before moving. With an item in hand, a press on a table that can take it starts
  // a new ghost there, and the table's handle is only remembered.
  if (tmpl && CheckMakeGhost(startTouchPoint)) {
    buildDragState = BuildDragState::newBuild;
    BuildObject* ghost = tmpl->PopObject<BuildObject>();
    // The touch stays on, so the coming release still ends it and plays the error sound.
    if (!ghost) {
      buildDragState = BuildDragState::none;
      return;
    }
    StopGhostRoutines();
    ghostBuildObject = ghost;
    GhostStep(ghost);  // first step at once: shown, ghost look, under the finger
    ghostCor_ = StartRoutine(MakeGhostCor(ghost));
    rt::Vec2 b = ghost->BodyPosition();
    ghost->transform().SetPosition({b.x, b.y, 0});
    // Asked after ghostBuildObject is set, so the new ghost's own surface under the finger is not
    // taken for the one it was started on.
    GroundSpace* gs = GroundSpaceAt(startTouchPoint);
    isStartWithGroundSpace = gs != nullptr;
    firstGhostGroundSpace = gs;
  } else if (touchBuildDrag) {
    buildDragState = BuildDragState::moving;
  } else {
    buildDragState = BuildDragState::none;
  }
}

void TouchController::BuildDrag(rt::PointerEventData& e) {
  // Only the finger that made the press can drag.
  if (!buildTouchOn || e.pointerId != targetPointerId) return;
  buildPointerWorld = e.worldPosition;
  switch (buildDragState) {
    case BuildDragState::moving:
      // The first movement lifts the object; after that its routine follows buildPointerWorld and
      // later events only update that point.
      if (!dragOn) DragStart();
      break;
    case BuildDragState::newBuild:
      if (dragOn) break;
      // Pressed where no handle lies, so this stays a new object for the whole drag.
      if (!touchBuildDrag) {
        TrashCanOn();
        break;
      }
      // While the finger is still over a surface, the player may just be choosing a spot on it.
      // Leaving it means the object below was meant.
      if (isStartWithGroundSpace && GroundSpaceAt(buildPointerWorld)) break;
      // The press lay on a placed object: it moves that object, not a new one.
      if (BuildObject* ghost = ghostBuildObject.Get()) {
        // The routine only checks that its object exists, and a step switches an inactive one back
        // on, so it must end before the ghost is cleared.
        StopGhostRoutines();
        ghost->ClearObject(true);
      }
      ghostBuildObject = nullptr;
      ClearRedTiles();
      buildDragState = BuildDragState::moving;
      DragStart();
      break;
    case BuildDragState::none:
      break;
  }
}

void TouchController::DragStart() {
  StopGhostRoutines();
  dragOn = true;
  ::BuildDrag* drag = touchBuildDrag.Get();
  if (!drag) return;
  if (drag->isHero) {
    heroGhostCor_ = StartRoutine(MakeHeroGhostCor());
  } else if (BuildObject* bo = drag->buildObject.Get()) {
    TrashCanOn();
    rt::Vec2 b = bo->BodyPosition();
    // Kept before the first ghost step moves the object: a refused release brings it back here.
    originPosition = {b.x, b.y, 0};
    // Marking it as the ghost also keeps its own surface out of GroundSpaceAt during the drag.
    ghostBuildObject = bo;
    bo->removeEvent.Invoke();
    if (UnitManager* um = UnitManager::Instance()) um->RemoveBuildObject(bo, true);
    GhostStep(bo);
    ghostCor_ = StartRoutine(MakeGhostCor(bo));
    rt::Vec2 nb = bo->BodyPosition();
    bo->transform().SetPosition({nb.x, nb.y, 0});
  }
  // Laid again after the lift, as cells the object stood on may now test as free.
  SetTile();
  if (SoundManager* sm = SoundManager::Instance()) PlayClip(sm->colorButtonClip);
}

// Stops both followers, so whichever was running, nothing keeps moving with the finger.
void TouchController::StopGhostRoutines() {
  StopRoutine(ghostCor_);
  StopRoutine(heroGhostCor_);
}

// One step of the object under the finger. Over a surface the surface places it; elsewhere it
// snaps to the tile grid and the blocked tiles of its footprint turn red.
void TouchController::GhostStep(BuildObject* ghost) {
  if (!ghost) return;
  if (!ghost->gameObject()->ActiveSelf()) ghost->gameObject()->SetActive(true);
  ghost->SetGhostMode();
  ClearRedTiles();
  rt::Vec2 w = buildPointerWorld;
  // Carpets and wall objects skip the surface search and stay on the room's grid.
  GroundSpace* gs = targetBuildPosition == UnitManager::BuildPosition::Ground ? GroundSpaceAt(w) : nullptr;
  if (gs) {
    ghostGrounsSpace = gs;
    gs->SetGhostPosition(ghost, w);
    return;
  }
  ghostGrounsSpace = nullptr;
  rt::Vec2 c = MyExtensions::GetTilizedWorldPosition(w);
  ghost->SetBodyPosition(c);
  ghost->transform().SetPosition({c.x, c.y, 0});
  // Things standing on the ghost are moved along with it.
  if (ghost->myGroundSpace) ghost->myGroundSpace->SetChildPositions();
  for (rt::Vec2i t : ghost->FootprintFrom(MyExtensions::GetTilePosition(w))) {
    // Only the blocked tiles are marked: with a footprint of two tiles and one blocked, one marker
    // turns red. Tiles beyond the build area have no marker and show nothing.
    if (CheckCanBuildPoint(MyExtensions::GetTilePositionToWorldPosition(t))) continue;
    auto it = v2IntToFieldItemIcon.find(t);
    if (it == v2IntToFieldItemIcon.end() || !it->second) continue;
    it->second->SetVisuable(true);
    it->second->SetBuildable(false);
    redBuildTileList.push_back(it->second);
  }
}

// Waits before its first step because both callers have already made one. The reference lets the
// loop end by itself once the object is gone.
rt::Routine TouchController::MakeGhostCor(rt::Ref<BuildObject> popBo) {
  for (;;) {
    co_await rt::Frames(1);
    if (!popBo) co_return;
    GhostStep(popBo.Get());
  }
}

// The hero has no separate ghost: the body itself is moved to the tile under the finger, and as a
// footprint of one tile it can turn only one marker red.
void TouchController::HeroGhostStep() {
  CharacterMoveController* mover = Mover();
  if (!mover || !mover->myRb2d) return;
  ClearRedTiles();
  rt::Vec2 c = MyExtensions::GetTilizedWorldPosition(buildPointerWorld);
  mover->myRb2d->SetPosition(c);
  rt::Vec2i t = MyExtensions::GetTilePosition(c);
  if (CheckCanBuildPoint(c)) return;
  auto it = v2IntToFieldItemIcon.find(t);
  if (it == v2IntToFieldItemIcon.end() || !it->second) return;
  it->second->SetVisuable(true);
  it->second->SetBuildable(false);
  redBuildTileList.push_back(it->second);
}

rt::Routine TouchController::MakeHeroGhostCor() {
  CharacterMoveController* mover = Mover();
  // BuildUp sends the hero back here when the release point is blocked.
  if (mover && mover->myRb2d) ghostHeroStartPosition = mover->myRb2d->Position();
  if (CharacterSkinController* skin = HeroSkin()) skin->SetGhostMode(true);
  // This loop has no end of its own; it runs until StopGhostRoutines.
  for (;;) {
    HeroGhostStep();
    co_await rt::Frames(1);
  }
}

void TouchController::BuildUp(rt::PointerEventData& e) {
  if (!buildTouchOn || e.pointerId != targetPointerId) return;
  buildPointerWorld = e.worldPosition;
  // Cleared before anything is placed: the build action below may call BuildModeOff, which would
  // otherwise take this for a press cut off midway and clear the ghost a second time.
  buildTouchOn = false;
  BuildTouchCoverSetActive(false);
  buildOffTime = rt::Time::time();
  SoundManager* sm = SoundManager::Instance();
  auto play = [&](rt::AudioClipRef SoundManager::*clip) {
    if (sm) PlayClip(sm->*clip);
  };
  rt::Vec2 release = e.worldPosition;
  BuildDragState state = buildDragState;
  if (state == BuildDragState::none) {
    // Nothing can go there and nothing stands there: say so rather than stay silent.
    play(&SoundManager::errorClip);
    // On the hero's own tile players heard only the buzz and took the tile for
    // broken: say why nothing went down.
    CharacterMoveController* mover = Hero::GetMover();
    if (mover && mover->myRb2d &&
        MyExtensions::GetTilizedWorldPosition(release) ==
            MyExtensions::GetTilizedWorldPosition(mover->myRb2d->Position()))
      DialougeStatic::PlayThis(
          DialogueSet2({DialougePiece(rt::LocalizedString(LocaleUtils::DefaultTableStr, "build_heroOnTile"))}),
          nullptr, false);
    return;
  }
  // Stopped before placing, or a later step would put the placed object back into ghost mode.
  StopGhostRoutines();

  if (state == BuildDragState::moving) {
    ::BuildDrag* drag = touchBuildDrag.Get();
    // A press that never moved is a tap: it flips an object that can be flipped, while the hero
    // and the others only get the error sound.
    if (!dragOn) {
      BuildObject* bo = drag && !drag->isHero ? drag->buildObject.Get() : nullptr;
      if (bo && bo->isCanFlip) {
        bo->ChangeFlip();
        play(&SoundManager::tapClip);
      } else {
        play(&SoundManager::errorClip);
      }
    } else if (drag && drag->isHero) {
      CharacterMoveController* mover = Mover();
      // A free tile takes the hero; a blocked one sends him back to where the drag began.
      bool ok = CheckCanBuildPoint(MyExtensions::GetTilizedWorldPosition(release));
      if (mover) mover->Teleport(ok ? MyExtensions::GetTilizedWorldPosition(release) : ghostHeroStartPosition, true);
      if (CharacterSkinController* skin = HeroSkin()) skin->SetGhostMode(false);
      // The hero now stands elsewhere, so the markers are tested again.
      SetTile();
      play(ok ? &SoundManager::tapClip : &SoundManager::errorClip);
    } else if (BuildObject* bo = drag ? drag->buildObject.Get() : nullptr) {
      // An open can takes the object before any placing is tried, even if the tile under it is
      // free.
      if (IsCoverOn()) {
        bo->ClearObject(true);
        TrashCanOff();
        play(&SoundManager::trashCanClip);
      } else if (TryBuild(bo, release)) {
        TrashCanOff();
        TryPlayTutorialFurniture();
        play(&SoundManager::tapClip);
      } else {
        // The old place goes through the full test first, since an object lifted off a surface has
        // to be set back on that surface and not on the floor.
        bool back = TryBuild(bo, originPosition.xy());
        if (!back) {
          // Its old place is gone too (something moved in): it is put back there
          // all the same rather than lost.
          BuildLaunch(bo, originPosition, true);
        }
        TrashCanOff();
        play(&SoundManager::errorClip);
      }
    }
  } else {  // newBuild
    BuildObject* ghost = ghostBuildObject.Get();
    TrashCanOff();
    if (IsCoverOn()) {
      if (ghost) ghost->ClearObject(true);
      play(&SoundManager::trashCanClip);
    } else if (ghost) {
      // What gets placed is a fresh object made from the ghost, not the ghost itself. Its flip is
      // read before the ghost is cleared and handed over before placing.
      BuildObject* copy = ghost->PopObject<BuildObject>();
      bool wasFliped = ghost->isFliped;
      ghost->ClearObject(false);
      if (copy) {
        copy->isFliped = wasFliped;
        if (TryBuild(copy, release)) {
          play(&SoundManager::tapClip);
          TryPlayTutorialFurniture();
          if (doBuildActions) {
            auto done = doBuildActions;  // may leave build mode, which clears this
            done();
          }
        } else {
          // TryBuild leaves a refused object to its caller. A new one has no old place to return
          // to, so it is cleared.
          copy->ClearObject(true);
          play(&SoundManager::errorClip);
        }
      }
    }
  }
  // The state is reset last because TryBuild reads buildDragState to tell a new object from a
  // moved one.
  ghostBuildObject = nullptr;
  buildDragState = BuildDragState::none;
  dragOn = false;
  ClearRedTiles();
}

// Tests the spot and, if it is free, places the object on a surface or on the room's grid. On
// false nothing was placed, and the caller must clear the object or put it back.
bool TouchController::TryBuild(BuildObject* popBo, rt::Vec2 touchPoint) {
  if (!popBo) return false;
  popBo->SetVisualActive(false);
  ItemManager* im = ItemManager::Instance();
  // The held item's own number comes first; with nothing held, the number given to BuildModeOn is
  // used.
  auto heldId = [&] {
    HaveItemInformation* held = im ? im->GetEquipHaveItemInformation() : nullptr;
    return held ? held->myIdNumber : nowTargetIdNumber;
  };
  // A moved object keeps its own number; only a new one takes the held item's.
  // An item that never stood on the field has none: the object draws a fresh
  // one (and writes its defaults) rather than sharing the unnumbered slot.
  bool isNew = buildDragState == BuildDragState::newBuild;
  auto bindId = [&](IdObject* id) {
    int n = heldId();
    if (n >= 0) {
      id->LoadAll(n);
      return;
    }
    id->InitIdNumber();
    id->Init();
    // The fresh number is also written to the held item, so item and object share it from now on.
    if (HaveItemInformation* held = im ? im->GetEquipHaveItemInformation() : nullptr) held->myIdNumber = id->myIdNumber;
  };
  GroundSpace* gs = targetBuildPosition == UnitManager::BuildPosition::Ground ? GroundSpaceAt(touchPoint) : nullptr;
  if (gs) {
    rt::Vec2i t = gs->GetTilePosition(touchPoint);
    if (!gs->CheckCanMakeBuild(t, popBo)) return false;
    if (popBo->myIdObject) {
      // Placed without saving, because the number has to be bound first; the SaveAll after it then
      // writes the surface with the right number.
      BuildChildLaunch(gs, popBo, t, false);
      if (isNew) bindId(popBo->myIdObject.Get());
      gs->SaveAll();
    } else {
      BuildChildLaunch(gs, popBo, t, true);
    }
  } else {
    rt::Vec2 w = MyExtensions::GetTilizedWorldPosition(touchPoint);
    rt::Vec2i t = MyExtensions::GetTilePosition(touchPoint);
    // One bad tile refuses the whole object. In an area with pivot (2, 2) and size (3, 3), a
    // footprint of (4, 2) and (5, 2) fails because x ends at 4.
    bool ok = true;
    // Every footprint tile is tested, and each must lie in the build area (a
    // tile with no marker is beyond the room, not free).
    for (rt::Vec2i f : popBo->FootprintFrom(t))
      ok = InBuildArea(f) && CheckCanBuildPoint(MyExtensions::GetTilePositionToWorldPosition(f)) && ok;
    if (!ok) return false;
    BuildLaunch(popBo, {w.x, w.y, 0}, true);
    if (popBo->myIdObject && isNew) bindId(popBo->myIdObject.Get());
  }
  return true;
}

// Does no testing, so the caller must have checked the spot; only the put-back in BuildUp skips
// that on purpose.
void TouchController::BuildLaunch(BuildObject* bo, rt::Vec3 targetPosition, bool doSave) {
  if (!bo) return;
  // The tie to a former owner is cut, so the object sorts by its own y again.
  bo->parentObject = nullptr;
  bo->SetGroundMode();
  bo->ActiveObject(targetPosition);
  if (UnitManager* um = UnitManager::Instance()) um->AddBuildObject(bo, doSave);
  if (bo->myGroundSpace) bo->myGroundSpace->SetChildPositions();
  if (doSave) bo->SaveAll();
}

// Like BuildLaunch for a spot on a surface, and just as untested. The tile counts in the surface's
// own grid, and saving goes through the surface, not the object.
void TouchController::BuildChildLaunch(GroundSpace* groundSpace, BuildObject* bo, rt::Vec2i tilePosition, bool doSave) {
  if (!groundSpace || !bo) return;
  bo->SetChildMode(groundSpace, tilePosition);
  rt::Vec3 w = groundSpace->GetWorldPostion(tilePosition);
  // Depth -1 sets it apart from objects on the floor, which are launched at 0.
  bo->ActiveObject({w.x, w.y, -1});
  if (bo->myGroundSpace) bo->myGroundSpace->SetChildPositions();
  if (doSave) groundSpace->SaveAll();
  // An object that carries an event gets its event pivots built for this surface; makeUpscaleAuto
  // picks which of the two ways is used.
  if (EventObject* eo = bo->eventObject.Get()) {
    eo->isUpSpaceMode = true;
    if (groundSpace->makeUpscaleAuto) eo->MakeEventGetPivots2(bo, groundSpace, tilePosition);
    else eo->MakeEventGetPivots3(groundSpace, tilePosition);
  }
}
