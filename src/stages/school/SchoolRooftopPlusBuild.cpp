/*
 * Keeps the rooftop's blocker, ladders and net egg in step with a saved flag that tells whether
 * the hero is up there. DoInit applies the flag at once and again after the stage's init. If he
 * was saved on the roof, a routine also holds him for two frames, corrects his tile and then takes
 * over ground taps. RoofTap sorts those taps into touching something on the roof, marking a roof
 * tile, or climbing down. OnDisable gives back both the tap catcher and the movement lock.
 */
#include "stages/school/SchoolRooftopPlusBuild.h"

#include <cmath>

#include "core/MyExtensions.h"
#include "core/PoolObjectBase.h"
#include "core/PoolingManagerBase.h"
#include "core/SaverSupport.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/build/BuildObject.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hints/HintInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/touch/GroundBlockTouch.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "stages/school/EventActionSchoolLadderClimb.h"
#include "stages/school/EventActionSchoolNetEgg.h"

RT_REGISTER(SchoolRooftopPlusBuild) {
  RT_FIELD(myRoomInformation);
  RT_FIELD(addBlockObj);
  RT_FIELD(canclimbPositions);
  RT_FIELD(isOnRooftop);
  RT_FIELD(ladderPoolingManager);
  RT_FIELD(ordinaryPivots);
  RT_FIELD(onTheRoofPivots);
  RT_FIELD(eventActionSchoolNetEgg);
  RT_FIELD(rooftopLockStr);
  RT_METHOD(HintTriggerPassCheckOnRoof);
}

void SchoolRooftopPlusBuild::DoInit() {
  // DoInit may run again on the same object; the flag keeps the stage from getting a second copy
  // of the action. The action tests its reference before using it.
  if (!hooked_) {
    hooked_ = true;
    if (StageInformation* stage = StageInformation::Current()) {
      rt::Ref<SchoolRooftopPlusBuild> self(this);
      stage->afterInitActions.Add([self] {
        if (self) self->AfterInit();
      });
    }
  }
  if (saver_support::IsResetRequested()) isOnRooftop.SetDefault();
  SetOnTheRoof(isOnRooftop.GetValue());
  if (isOnRooftop.GetValue()) StartRoutine(SetParentAfter());
}

// SetOnTheRoof reaches only ladders already in the pool's used list, so it is repeated here for
// those added since DoInit.
void SchoolRooftopPlusBuild::AfterInit() { SetOnTheRoof(isOnRooftop.GetValue()); }

void SchoolRooftopPlusBuild::SetOnTheRoof(bool on) {
  // Off the roof the climb owns the catcher: it is not turned off here.
  if (!on) roofTaps_ = false;
  if (addBlockObj) addBlockObj->SetActive(!on);
  if (PoolingManagerBase* pool = ladderPoolingManager.Get()) {
    for (auto& used : pool->popList) {
      PoolObjectBase* o = used.Get();
      if (!o) continue;
      rt::GameObject* go = o->gameObject();
      // The pivots and the climb's actions change together, so a ladder is approached and used
      // from the same level. The search includes inactive children.
      if (EventObject* eo = go->GetComponentInChildren<EventObject>(true)) eo->eventGetPivots = on ? onTheRoofPivots : ordinaryPivots;
      if (auto* climb = go->GetComponentInChildren<EventActionSchoolLadderClimb>(true)) climb->SetActions(on);
    }
  }
  if (EventActionSchoolNetEgg* egg = eventActionSchoolNetEgg.Get()) egg->SetPivotsOnRoof(on);
}

// The hero is held for two frames while the build system puts the ladders back.
rt::Routine SchoolRooftopPlusBuild::SetParentAfter() {
  CharacterMoveController* mover = Hero::GetMover();
  if (mover) {
    mover->moveLockReason.AddLockReason(rooftopLockStr);
    // Remembers that the lock reason was added here, so that whichever comes first, the end of the
    // wait or OnDisable, removes it and the other leaves it alone.
    lockHeld_ = true;
  }
  co_await rt::Frames(2);
  if (lockHeld_) {
    lockHeld_ = false;
    if (CharacterMoveController* m = Hero::GetMover()) m->moveLockReason.RemoveLockReason(rooftopLockStr);
  }
  // Read again because the flag may have changed during the wait; a hero no longer on the roof
  // must not be teleported or have his taps caught.
  if (!isOnRooftop.GetValue()) co_return;
  PutHeroBackOnRoof();
  RoofTapsOn();
}

void SchoolRooftopPlusBuild::OnDisable() {
  RoofTapsOff();
  if (!lockHeld_) return;
  lockHeld_ = false;
  if (CharacterMoveController* m = Hero::GetMover()) m->moveLockReason.RemoveLockReason(rooftopLockStr);
}

// Prefers a ladder standing at the jump position, else falls back to the first one with a climb
// action. Null when the pool is missing or holds no such ladder.
EventActionSchoolLadderClimb* SchoolRooftopPlusBuild::RoofLadder() {
  PoolingManagerBase* pool = ladderPoolingManager.Get();
  if (!pool) return nullptr;
  EventActionSchoolLadderClimb* any = nullptr;
  for (auto& used : pool->popList) {
    PoolObjectBase* o = used.Get();
    auto* climb = o ? o->gameObject()->GetComponentInChildren<EventActionSchoolLadderClimb>(true) : nullptr;
    if (!climb) continue;
    if (climb->CheckLadderOnJumpPosition()) return climb;
    if (!any) any = climb;
  }
  return any;
}

// The roof's tiles are the ones its ground blocker covers.
bool SchoolRooftopPlusBuild::IsRoofTile(rt::Vec2i tile) {
  rt::GameObject* block = addBlockObj.Get();
  auto* box = block ? block->GetComponent<rt::BoxCollider2D>() : nullptr;
  if (!box) return false;
  rt::Vec3 p = block->transform.Position();
  rt::Vec2 c = MyExtensions::GetTilePositionToWorldPosition(tile);
  float cx = p.x + box->offset.x, cy = p.y + box->offset.y;
  // A tile counts by its centre, strictly inside the box: if the box is 54 wide, a centre 18 from
  // the middle is in and one exactly 27 away is out.
  return std::abs(c.x - cx) < box->size.x / 2 && std::abs(c.y - cy) < box->size.y / 2;
}

// A save from a build that let the hero walk off the roof's edge: he is put
// back on the roof above its ladder, so the stage can go on.
void SchoolRooftopPlusBuild::PutHeroBackOnRoof() {
  CharacterMoveController* mover = Hero::GetMover();
  if (!mover) return;
  rt::Vec3 at = mover->gameObject()->transform.Position();
  if (IsRoofTile(MyExtensions::GetTilePosition(rt::Vec2{at.x, at.y}))) return;
  // The first climb position serves only when no ladder is found; with no positions either, the
  // base is tile (0, 0).
  rt::Vec2i base = canclimbPositions.empty() ? rt::Vec2i{0, 0} : GetClimbTilePosition(canclimbPositions.front());
  if (EventActionSchoolLadderClimb* ladder = RoofLadder()) base = ladder->GetLadderTilePosition();
  // The roof is three tiles above the base: a ladder on tile (4, 2) puts him on (4, 5).
  rt::Vec2i roof{base.x, base.y + 3};
  rt::LogWarning("SchoolRooftopPlusBuild: the hero was saved on the roof but stands on tile ({}, {}); put back on ({}, {})",
                 MyExtensions::GetTilePosition(rt::Vec2{at.x, at.y}).x, MyExtensions::GetTilePosition(rt::Vec2{at.x, at.y}).y,
                 roof.x, roof.y);
  mover->Teleport(roof, true);
}

void SchoolRooftopPlusBuild::RoofTapsOn() {
  UIManager* ui = UIManager::Instance();
  GroundBlockTouch* block = ui ? ui->groundBlockTouch.Get() : nullptr;
  if (!block) return;
  // Marks the catcher as turned on from here. RoofTapsOff does nothing without this mark, so it
  // cannot shut a catcher that the climb is using.
  roofTaps_ = true;
  rt::Ref<SchoolRooftopPlusBuild> self(this);
  block->GroundBlockTouchOn(
      [self](rt::PointerEventData& e) {
        if (self) self->RoofTap(e.worldPosition);
      },
      nullptr, nullptr);
}

void SchoolRooftopPlusBuild::RoofTapsOff() {
  if (!roofTaps_) return;
  roofTaps_ = false;
  if (UIManager* ui = UIManager::Instance())
    if (GroundBlockTouch* block = ui->groundBlockTouch.Get()) block->GroundBlockTouchOff();
}

void SchoolRooftopPlusBuild::RoofTap(rt::Vec2 p) {
  if (!isOnRooftop.GetValue()) return;
  CharacterMoveController* mover = Hero::GetMover();
  // Taps are dropped while any lock reason holds the hero, so a tap cannot start a second action
  // during the first.
  if (mover && mover->moveLockReason.IsLock()) return;
  TouchController* tc = TouchController::Instance();
  TouchThing* thing = tc ? tc->GetTouching(p) : nullptr;
  if (thing) {
    rt::GameObject* go = thing->gameObject();
    EventActionSchoolNetEgg* egg = eventActionSchoolNetEgg.Get();
    BuildObject* built = go->GetComponentInParent<BuildObject>();
    // Only the egg itself or a built object containing a ladder climb counts as within reach.
    // Anything else touched, even over a roof tile, falls through to the climb down.
    bool upHere = (egg && go == egg->gameObject()) ||
                  (built && built->gameObject()->GetComponentInChildren<EventActionSchoolLadderClimb>(true));
    if (upHere) {
      thing->DoTouch({p.x, p.y, 0});
      return;
    }
  } else if (IsRoofTile(MyExtensions::GetTilePosition(p))) {
    if (MoveTargetFlag* flag = tc ? tc->moveTargetFlag.Get() : nullptr) {
      // An empty roof tile gets only the marker, snapped to the tile's position; the hero is not
      // sent there.
      rt::Vec2 t = MyExtensions::GetTilizedWorldPosition(p);
      flag->Twinkle({t.x, t.y, 0}, {18, 18, 0}, MoveTargetFlag::TargetFlagType::Move);
    }
    return;
  }
  // The tapped point goes along with the request, so the ladder knows what the descent was for.
  // Without a ladder the tap has no effect.
  if (EventActionSchoolLadderClimb* ladder = RoofLadder()) ladder->ClimbDownFromRoofFor(p);
}

rt::Vec2i SchoolRooftopPlusBuild::GetClimbTilePosition(rt::Vec2i relative) {
  // Positions are stored relative to the room: with its origin on tile (10, 4), relative (2, 1) is
  // tile (12, 5).
  rt::Vec2i origin = myRoomInformation ? myRoomInformation->OriginTile() : rt::Vec2i{0, 0};
  return {origin.x + relative.x, origin.y + relative.y};
}

rt::Vec3 SchoolRooftopPlusBuild::GetClimbWorldPosition(rt::Vec2i relative) {
  rt::Vec3 o = myRoomInformation ? myRoomInformation->OriginPosition() : rt::Vec3{};
  // A tile is 18 world units, so relative (2, 1) lies 36 and 18 units from the room's origin.
  return {o.x + relative.x * 18.0f, o.y + relative.y * 18.0f, o.z};
}

bool SchoolRooftopPlusBuild::CheckContainsCanClimbPositon(rt::Vec2i tile) {
  for (rt::Vec2i rel : canclimbPositions) {
    // The argument is a stage tile, so each stored position is converted before comparing.
    rt::Vec2i t = GetClimbTilePosition(rel);
    if (t.x == tile.x && t.y == tile.y) return true;
  }
  return false;
}

void SchoolRooftopPlusBuild::HintTriggerPassCheckOnRoof() {
  EventActionSchoolNetEgg* egg = eventActionSchoolNetEgg.Get();
  EventActionGetItem* get = egg ? egg->getItemAction.Get() : nullptr;
  // Either being on the roof or having taken the egg's item passes the check; without an egg or
  // its item action, only the roof flag counts.
  HintInformation::HintTriggerInformation::Answer(isOnRooftop.GetValue() || (get && get->CheckIsGet()));
}
