/*
 * Moves the hero up and down a placed ladder, and between ladder and roof, as coroutines that lock
 * his walking and collect taps meanwhile. StartEventAction goes down if the saved roof flag is
 * set; otherwise the ladder's tile decides between the roof route and a plain climb. Three members
 * tie the routines together: climbHeld_ for the move lock, onTop_ for waiting at the top, and
 * heldTap_ for the tap to act on later. A finished descent stops catching taps, frees the hero and
 * then carries out the tap, in that order.
 */
#include "stages/school/EventActionSchoolLadderClimb.h"

#include <array>

#include "core/DataManager.h"
#include "core/MyExtensions.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/ease.h"
#include "stage/actions/EventObject.h"
#include "stage/build/BuildObject.h"
#include "stage/build/TileItemEventPop.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/touch/GroundBlockTouch.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"
#include "stages/school/SchoolRooftopPlusBuild.h"

RT_REGISTER(EventActionSchoolLadderClimb) {
  b.Base<EventActionWithIcon>();
  RT_FIELD(ladderPivotTrf);
  RT_FIELD(schoolRooftopPlusBuild);
  RT_FIELD(climbStr);
  RT_FIELD(ladderTopHeight);
  RT_FIELD(jumpClip);
  RT_FIELD(multipleEventAction);
  RT_FIELD(roofOnEventActionWithIcons);
  RT_FIELD(roofOffEventActionWithIcons);
  RT_METHOD(StartEventAction);
}

namespace school_ladder {
CharacterAnimationController* Looks() {
  Hero* h = Hero::Get();
  return h ? h->characterAnimationController.Get() : nullptr;
}
}  // namespace school_ladder

// climbHeld_ keeps the lock paired: turning it on twice adds one reason, so a single release frees
// him. climbStr must not change while the lock is held, since it is the key for removing it.
void EventActionSchoolLadderClimb::HoldClimb(bool on) {
  if (on == climbHeld_) return;
  climbHeld_ = on;
  if (CharacterMoveController* m = Hero::GetMover()) {
    if (on) m->moveLockReason.AddLockReason(climbStr);
    else m->moveLockReason.RemoveLockReason(climbStr);
  }
}

// A ladder under a BuildObject is measured at that parent, not at this component's own object.
rt::Vec3 EventActionSchoolLadderClimb::GetLadderPosition() {
  rt::GameObject* go = gameObject();
  if (BuildObject* b = go->GetComponentInParent<BuildObject>()) go = b->gameObject();
  return go->transform.Position();
}

rt::Vec2i EventActionSchoolLadderClimb::GetLadderTilePosition() {
  rt::Vec3 p = GetLadderPosition();
  return MyExtensions::GetTilePosition(rt::Vec2{p.x, p.y});
}

bool EventActionSchoolLadderClimb::CheckLadderOnJumpPosition() {
  SchoolRooftopPlusBuild* roof = schoolRooftopPlusBuild.Get();
  return roof && roof->CheckContainsCanClimbPositon(GetLadderTilePosition());
}

// On the roof a tap on the ladder comes straight to this action; on the ground it goes to
// multipleEventAction. If that is not set, the event object keeps the action it has.
void EventActionSchoolLadderClimb::SetActions(bool isOnRoof) {
  EventObject* eo = eventObject.Get();
  if (!eo) return;
  if (isOnRoof) eo->eventAction = rt::Ref<EventAction>(this);
  else if (multipleEventAction) eo->eventAction = rt::Ref<EventAction>(multipleEventAction.Get());
}

void EventActionSchoolLadderClimb::StartEventAction() {
  SchoolRooftopPlusBuild* roof = schoolRooftopPlusBuild.Get();
  if (roof && roof->isOnRooftop.GetValue()) {
    StartRoutine(PlayRoofOffAnimation());
    return;
  }
  if (UIManager* ui = UIManager::Instance())
    if (TileItemEventPop* pop = ui->tileItemEventPop.Get()) pop->DoClose();
  DoClimbUp();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void EventActionSchoolLadderClimb::DoClimbUp() {
  if (CheckLadderOnJumpPosition()) StartRoutine(ToTheRoofAnimtion());
  else StartRoutine(JustGoUpAnimation());
}

void EventActionSchoolLadderClimb::DoRoofOff() { StartRoutine(PlayRoofOffAnimation()); }

// Taps made while he climbs or jumps are not lost: the ground catcher keeps
// the last one, and it is carried out once he stands again.
void EventActionSchoolLadderClimb::CatchTaps() {
  rt::Ref<EventActionSchoolLadderClimb> self(this);
  if (UIManager* ui = UIManager::Instance())
    if (GroundBlockTouch* block = ui->groundBlockTouch.Get())
      block->GroundBlockTouchOn(
          [self](rt::PointerEventData& e) {
            if (self) self->heldTap_ = e.worldPosition;
          },
          nullptr, nullptr);
}

void EventActionSchoolLadderClimb::StopCatchingTaps() {
  if (UIManager* ui = UIManager::Instance())
    if (GroundBlockTouch* block = ui->groundBlockTouch.Get()) block->GroundBlockTouchOff();
}

// A held tap as the touch controller would take it: the thing under it, or
// a walk to its tile.
void EventActionSchoolLadderClimb::CarryHeldTap() {
  if (!heldTap_) return;
  rt::Vec2 p = *heldTap_;
  // Cleared before it is acted on, so a touch that starts another climb does not find the old tap
  // still held.
  heldTap_.reset();
  TouchController* tc = TouchController::Instance();
  if (TouchThing* thing = tc ? tc->GetTouching(p) : nullptr) {
    thing->DoTouch({p.x, p.y, 0});
  } else if (CharacterMoveController* mover = Hero::GetMover()) {
    mover->SearchPathAndMove(MyExtensions::GetTilizedWorldPosition(p), nullptr, nullptr, nullptr, false);
  }
}

// With toRoof it stops at the top with the lock and the tap catching still on, and
// ToTheRoofAnimtion ends both after the jump. Otherwise the hero stays locked up there until
// JustGoDownAnimation lets him go.
rt::Routine EventActionSchoolLadderClimb::JustGoUpAnimation(bool toRoof) {
  HoldClimb(true);
  heldTap_.reset();
  CatchTaps();
  CharacterMoveController* mover = Hero::GetMover();
  if (CharacterAnimationController* looks = school_ladder::Looks()) looks->MoveAnimationActive(true);
  rt::Vec3 p = GetLadderPosition();
  if (mover) co_await mover->PlayAutoMoveSpeed({p.x, p.y + ladderTopHeight}, 60, false);
  if (CharacterAnimationController* looks = school_ladder::Looks()) looks->MoveAnimationActive(false);
  if (toRoof) co_return;
  // Set before the new tap callback goes in, because DoClimbOff ignores taps while this is false.
  onTop_ = true;
  rt::Ref<EventActionSchoolLadderClimb> self(this);
  if (UIManager* ui = UIManager::Instance())
    if (GroundBlockTouch* block = ui->groundBlockTouch.Get())
      block->GroundBlockTouchOn(
          [self](rt::PointerEventData& e) {
            if (self) self->DoClimbOff(e);
          },
          nullptr, nullptr);
  // A tap made on the way up is the next tap: it brings him down again.
  if (heldTap_) {
    rt::Vec2 tap = *heldTap_;
    heldTap_.reset();
    // Cleared here as well as in the descent, so that a second tap cannot start another one.
    onTop_ = false;
    StartRoutine(JustGoDownAnimation(tap));
    SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  }
}

void EventActionSchoolLadderClimb::DoClimbOff(rt::PointerEventData& e) {
  if (!onTop_) return;
  StartRoutine(JustGoDownAnimation(e.worldPosition));
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

// Finds what was tapped and marks it before climbing down, so the player gets an answer at once;
// the touch or walk itself waits until he stands on the ground.
rt::Routine EventActionSchoolLadderClimb::JustGoDownAnimation(rt::Vec2 touchPoint) {
  onTop_ = false;
  rt::Vec2 target = MyExtensions::GetTilizedWorldPosition(touchPoint);
  rt::Vec2i targetTile = MyExtensions::GetTilePosition(touchPoint);
  TouchThing* thing = nullptr;
  TouchController* tc = TouchController::Instance();
  std::array<rt::Collider2D*, 16> hits{};
  // The touch layers as the controller reads them ("Touch" when the scene names none).
  int n = rt::Physics2D::OverlapPointAll(touchPoint, hits, tc ? tc->TouchMask() : rt::kAllLayers);
  // Takes the first hit whose TouchThing has an event object; a TouchThing without one is passed
  // over. At most 16 colliders are looked at.
  for (int i = 0; i < n && !thing; ++i) {
    if (!hits[i]) continue;
    TouchThing* t = hits[i]->gameObject()->GetComponent<TouchThing>();
    if (t && t->myEventObject) thing = t;
  }
  MoveTargetFlag* flag = tc ? tc->moveTargetFlag.Get() : nullptr;
  if (!thing) {
    if (flag) flag->Twinkle({target.x, target.y, 0}, {18, 18, 0}, MoveTargetFlag::TargetFlagType::Move);
  } else if (EventObject* eo = thing->myEventObject.Get()) {
    eo->FlagOn();
  }
  // From here taps are stored instead of going to DoClimbOff, starting with none held.
  heldTap_.reset();
  CatchTaps();
  co_await ClimbDownAnimation();
  // Both are lifted before the tap is acted on, so the walk does not start under the climb's own
  // move lock.
  StopCatchingTaps();
  HoldClimb(false);
  if (heldTap_) {
    // A tap made on the way down replaces the one that brought him down.
    if (flag) flag->gameObject()->SetActive(false);
    CarryHeldTap();
  } else if (thing) {
    thing->DoTouch({touchPoint.x, touchPoint.y, 0});
  } else if (targetTile.x == GetLadderTilePosition().x && targetTile.y == GetLadderTilePosition().y) {
    // A tap on the ladder's own tile asks for no more than coming down, so the mark is hidden and
    // no walk starts.
    if (flag) flag->gameObject()->SetActive(false);
  } else if (CharacterMoveController* mover = Hero::GetMover()) {
    mover->SearchPathAndMove(target, nullptr, nullptr, nullptr, false);
  }
}

rt::Routine EventActionSchoolLadderClimb::ClimbDownAnimation() {
  if (CharacterAnimationController* looks = school_ladder::Looks()) looks->MoveAnimationActive(true);
  rt::Vec3 p = GetLadderPosition();
  if (CharacterMoveController* mover = Hero::GetMover()) co_await mover->PlayAutoMoveSpeed({p.x, p.y}, 60, false);
  if (CharacterAnimationController* looks = school_ladder::Looks()) looks->MoveAnimationActive(false);
}

// The hero's body moves to the target in 0.3 s while his pivot hops 18 up and back.
rt::Routine EventActionSchoolLadderClimb::JumpAnimation(rt::Vec2 target) {
  SoundExtensions::FilterPlay(jumpClip);
  CharacterMoveController* mover = Hero::GetMover();
  if (!mover) co_return;
  // Not awaited: the two hops of 0.15 s below fill the same 0.3 s, and their +18 and -18 cancel
  // out.
  mover->PlayAutoMove(target, 0.3f);
  if (rt::GameObject* pivot = mover->pivot2Trf.Get()) {
    co_await rt::DOLocalMoveY(pivot, 18, 0.15f).SetRelative();
    co_await rt::DOLocalMoveY(pivot, -18, 0.15f).SetRelative().SetEase(rt::Ease::InQuad);
  } else {
    co_await rt::Seconds(0.3f);
  }
}

// The landing spot is three tiles above the ladder: from tile (4, 6) he lands on (4, 9). The tile
// is read before he starts to move.
rt::Routine EventActionSchoolLadderClimb::ToTheRoofAnimtion() {
  SchoolRooftopPlusBuild* roof = schoolRooftopPlusBuild.Get();
  rt::Vec2i tile = GetLadderTilePosition();
  rt::Vec2 target = MyExtensions::GetTilePositionToWorldPosition({tile.x, tile.y + 3});
  // Saved first: a restart puts the hero on the roof.
  if (roof) {
    roof->isOnRooftop.SetValue(true);
    roof->SetOnTheRoof(true);
  }
  // Stored while he is still at the foot, so the saved position agrees with the roof flag set just
  // above.
  if (DataManager* dm = DataManager::Instance()) dm->SetHeroPosition({target.x, target.y, 0});
  co_await JustGoUpAnimation(true);
  co_await rt::Seconds(0.2f);
  co_await JumpAnimation(target);
  StopCatchingTaps();
  HoldClimb(false);
  if (CharacterMoveController* mover = Hero::GetMover()) mover->Teleport(target, true);
  // Up here a tap goes through the roof's own catcher: a walk from the roof
  // would lead off the map.
  std::optional<rt::Vec2> tap = heldTap_;
  heldTap_.reset();
  // Asked again after the waits, since the roof may have gone or its flag changed. If so, the tap
  // is put back and handled as one on the ground.
  if (SchoolRooftopPlusBuild* r = schoolRooftopPlusBuild.Get(); r && r->isOnRooftop.GetValue()) {
    r->RoofTapsOn();
    if (tap) r->RoofTap(*tap);
  } else if (tap) {
    heldTap_ = tap;
    CarryHeldTap();
  }
}

void EventActionSchoolLadderClimb::ClimbDownFromRoofFor(rt::Vec2 tap) {
  // Dropped while a climb or jump is under way; taps made then are already kept by CatchTaps.
  if (climbHeld_) return;
  // The tap is marked at once, so the player sees it was taken.
  TouchController* tc = TouchController::Instance();
  TouchThing* thing = tc ? tc->GetTouching(tap) : nullptr;
  if (EventObject* eo = thing ? thing->myEventObject.Get() : nullptr) {
    eo->FlagOn();
  } else if (MoveTargetFlag* flag = tc ? tc->moveTargetFlag.Get() : nullptr) {
    rt::Vec2 t = MyExtensions::GetTilizedWorldPosition(tap);
    flag->Twinkle({t.x, t.y, 0}, {18, 18, 0}, MoveTargetFlag::TargetFlagType::Move);
  }
  StartRoutine(PlayRoofOffAnimation(tap));
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

// The tap passed in becomes the held one, and a newer tap during the descent replaces it. Without
// one, heldTap_ is emptied. Flag and position are stored first, so a restart midway finds him at
// the ladder's foot.
rt::Routine EventActionSchoolLadderClimb::PlayRoofOffAnimation(std::optional<rt::Vec2> carry) {
  HoldClimb(true);
  heldTap_ = carry;
  CatchTaps();
  SchoolRooftopPlusBuild* roof = schoolRooftopPlusBuild.Get();
  if (roof) {
    roof->isOnRooftop.SetValue(false);
    roof->SetOnTheRoof(false);
  }
  rt::Vec2i tile = GetLadderTilePosition();
  rt::Vec2 target = MyExtensions::GetTilePositionToWorldPosition(tile);
  if (DataManager* dm = DataManager::Instance()) dm->SetHeroPosition({target.x, target.y, 0});
  // He lands on the ladder's top, ladderTopHeight above the foot tile, where ClimbDownAnimation
  // takes over.
  co_await JumpAnimation({target.x, target.y + ladderTopHeight});
  co_await rt::Seconds(0.2f);
  if (CharacterAnimationController* looks = school_ladder::Looks()) looks->SetDir(Dir4::Up);
  co_await ClimbDownAnimation();
  // The climb ends at the ladder object's position; this puts him on the exact spot of its tile.
  if (CharacterMoveController* mover = Hero::GetMover()) mover->Teleport(target, true);
  StopCatchingTaps();
  HoldClimb(false);
  CarryHeldTap();
}

// A hide mid-climb (a scene change) never leaves the hero held or the ground blocked.
void EventActionSchoolLadderClimb::OnDisable() {
  // Asked first, so a ladder not in use does not switch off the ground catcher while something
  // else is using it. HoldClimb(false) below does nothing if no lock is held.
  if (onTop_ || climbHeld_) {
    onTop_ = false;
    StopCatchingTaps();
  }
  heldTap_.reset();
  HoldClimb(false);
}
