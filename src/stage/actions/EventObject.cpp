/*
 * Turns a tap on a room object into the hero facing it, walking to it and starting its action.
 * TouchThis decides: in reach it runs the action, out of reach it calls TryFollowEvent, which
 * hands the reach points and this object to the mover, and from a raised tile the hero first makes
 * the return jump. StartEventFilter is a second entry, which checks the reach before acting. Reach
 * points come from eventGetPivots, or from upSpacePivots when isUpSpaceMode is set, so that list
 * has to be filled first.
 */
#include "stage/actions/EventObject.h"

#include "core/MyExtensions.h"
#include "core/UnitManager.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/actions/EventAction.h"
#include "stage/actions/TapAnswer.h"
#include "stage/touch/GroundBlockTouch.h"
#include "stage/hero/Hero.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/touch/TouchThing.h"
#include "stage/hud/UIManager.h"

#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"

RT_REGISTER(EventObject) {
  RT_FIELD(eventAction);
  RT_FIELD(myBuildObject);
  RT_FIELD(flagPns);
  RT_FIELD(eventOffset);
  RT_FIELD(eventPivot);
  RT_FIELD(eventGetPivots);
  RT_FIELD(isUpSpaceMode);
  RT_FIELD(upSpacePivots);
  RT_FIELD(pivotHeight);
  RT_FIELD(isDirStatic);
  RT_FIELD(eventDir4);
  RT_FIELD(isBodyTouch);
  RT_FIELD(myTouchThing);
  RT_METHOD(StartEventFilter);
  RT_METHOD(TryFollowEvent);
  RT_METHOD(SetHeroDir);
  RT_METHOD(FlagOn);
  RT_METHOD(DisableObject);
  RT_METHOD(BlankOn);
  RT_METHOD(BlankOff);
}

namespace {
bool PopUpOpen() {
  UIManager* ui = UIManager::Instance();
  return ui && ui->GetTopPopEvent();
}
void HideMoveFlag(CharacterMoveController* mover) {
  if (mover && mover->targetFlag) mover->targetFlag->SetActive(false);
}
}  // namespace

void EventObject::TouchThis(rt::Vec3) {
  CharacterMoveController* mover = Hero::GetMover();
  if (!mover) return;
  if (!mover->moveLockReason.IsLock() && !mover->isJumping && !mover->isJumpReturning) SetHeroDir();
  bool inReach = CheckHeroOnEventGetPosition();

  if (mover->myTileHeight == 0) {
    if (!inReach) {
      TryFollowEvent();
      return;
    }
    if (PopUpOpen()) return;
    if (mover->isMoving) mover->MoveOff(false);
    // Read before the action runs, since the action may remove or change this object.
    bool hadAction = eventAction;
    RunAction();
    if (hadAction) HideMoveFlag(mover);
    return;
  }

  if (inReach) {
    if (PopUpOpen()) return;
    if (mover->isMoving) mover->MoveOff(false);
    RunAction();
    return;
  }
  if (mover->isJumping || mover->isJumpReturning) return;
  FlagOn();
  // The object may be destroyed before the jump ends, so the callback holds a Ref and tests it
  // instead of using this.
  rt::Ref<EventObject> self(this);
  mover->jumpReturn([self] {
    EventObject* eo = self.Get();
    if (!eo) return;
    UIManager* ui = UIManager::Instance();
    if (ui && ui->isPausePanelOn) return;
    eo->TryFollowEvent();
  });
  if (UIManager* ui = UIManager::Instance())
    if (GroundBlockTouch* catcher = ui->groundBlockTouch.Get()) catcher->GroundBlockTouchOff();
}

// Tests the reach itself, so a walk that stopped short starts nothing. An isBodyTouch object turns
// the hero here but doesn't run its action.
void EventObject::StartEventFilter() {
  if (!gameObject()->ActiveInHierarchy()) return;
  SetHeroDir();
  if (CheckHeroOnEventGetPosition() && !isBodyTouch) RunAction();
}

void EventObject::RunAction() {
  rt::Ref<EventObject> self(this);
  TapAnswer::RunRoomAction(gameObject(), [self] {
    if (EventObject* eo = self.Get())
      if (EventAction* action = eo->eventAction.Get()) action->StartEventAction();
  });
}

void EventObject::TryFollowEvent() {
  if (CharacterMoveController* mover = Hero::GetMover()) mover->SearchPathAndMoveList2(GetReachPoints(), this);
}

void EventObject::SetHeroDir() {
  CharacterMoveController* mover = Hero::GetMover();
  if (!mover) return;
  if (isDirStatic) {
    mover->FaceDir4Near(eventDir4);
    return;
  }
  // eventPivot is in world units, unlike eventOffset, which counts tiles of 18: {1, 0} shifts the
  // aim by 1 unit here but would shift the centre by 18.
  rt::Vec3 c = GetEventCenterPosition();
  rt::Vec2 v = rt::Vec2{c.x + eventPivot.x, c.y + eventPivot.y} - mover->BodyPosition();
  if (v.Length() <= 0.01f) return;
  mover->FaceNear(v.Normalized());
}

// Reach is 2 units on an 18-unit tile, so the hero must stand almost on a point. For a point at
// (90, 36), a hero at (91, 37) is 1.41 away and passes, while one at (92, 38) is 2.83 away and
// doesn't.
bool EventObject::CheckHeroOnEventGetPosition() {
  CharacterMoveController* mover = Hero::GetMover();
  if (!mover) return false;
  rt::Vec2 hero = mover->BodyPosition();
  for (const rt::Vec2& p : GetReachPoints())
    if (rt::Vec2::Distance(p, hero) <= kReachDistance) return true;
  return false;
}

rt::Vec3 EventObject::GetEventCenterPosition() const {
  rt::Vec2 t = MyExtensions::GetTilizedWorldPosition(transform().Position().xy());
  return {t.x + eventOffset.x * 18.0f, t.y + eventOffset.y * 18.0f, 0};
}

rt::Vec3 EventObject::GetEventCenterAddPosition(rt::Vec2 addPivot) const {
  rt::Vec3 c = GetEventCenterPosition();
  return {c.x + addPivot.x * 18.0f, c.y + addPivot.y * 18.0f, 0};
}

rt::Vec2i EventObject::GetEventCenterPositionInt() const {
  rt::Vec2i t = MyExtensions::GetTilePosition(transform().Position().xy());
  return {t.x + eventOffset.x, t.y + eventOffset.y};
}

std::vector<rt::Vec2> EventObject::GetPostionList() const {
  std::vector<rt::Vec2> out;
  rt::Vec3 c = GetEventCenterPosition();
  out.reserve(eventGetPivots.size());
  for (const rt::Vec2i& o : eventGetPivots) out.push_back({c.x + o.x * 18.0f, c.y + o.y * 18.0f});
  return out;
}

std::vector<rt::Vec2> EventObject::GetReachPoints() const { return isUpSpaceMode ? upSpacePivots : GetPostionList(); }

// Returns a tile offset from the event centre, not a world position; no pivots or no mover gives
// {0, 0}.
rt::Vec2i EventObject::GetNearistPivot() {
  CharacterMoveController* mover = Hero::GetMover();
  if (eventGetPivots.empty() || !mover) return {0, 0};
  rt::Vec2 hero = mover->BodyPosition();
  std::vector<rt::Vec2> points = GetPostionList();
  size_t best = 0;
  float bestD = rt::Vec2::Distance(points[0], hero);
  for (size_t i = 1; i < points.size(); ++i) {
    float d = rt::Vec2::Distance(points[i], hero);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return eventGetPivots[best];
}

// Tests whole tiles against eventGetPivots, even in isUpSpaceMode: centre {4, 7} with pivot {0,
// -1} contains {4, 6}.
bool EventObject::CheckContains(rt::Vec2i p) const {
  rt::Vec2i c = GetEventCenterPositionInt();
  for (const rt::Vec2i& o : eventGetPivots)
    if (c.x + o.x == p.x && c.y + o.y == p.y) return true;
  return false;
}

bool EventObject::CheckHitThis(rt::Vec2 checkPosition, rt::Vec2 checkSize, BuildObject* voidBuild) {
  UnitManager* um = UnitManager::Instance();
  rt::Collider2D* hit = rt::Physics2D::OverlapBox(checkPosition, checkSize, 0, um ? um->buildLayers : 0);
  if (!hit) return false;
  rt::GameObject* owner = hit->AttachedRigidbody() ? hit->AttachedRigidbody()->gameObject() : hit->gameObject();
  return owner->GetComponentInParent<BuildObject>() == voidBuild;
}

void EventObject::FlagOn() {
  CharacterMoveController* mover = Hero::GetMover();
  if (!mover || !mover->targetFlag) return;
  rt::Vec3 p = transform().Position() + flagPns.pivot;
  mover->targetFlag->Twinkle(p, flagPns.size, MoveTargetFlag::TargetFlagType::Event);
}

void EventObject::DisableObject() {
  gameObject()->SetActive(false);
  disableAction.Invoke();
}

// Builds reach points for an object standing on another build's ground space. Pivots are pushed
// outward past the build that owns the space, because the plain pivots could fall inside it.
void EventObject::MakeEventGetPivots2(BuildObject* targetBuildObject, GroundSpace* targetGroundSpace,
                                      rt::Vec2i targetPosition) {
  upSpacePivots.clear();
  (void)targetPosition;
  if (!targetBuildObject || !targetGroundSpace) return;
  pivotHeight = targetGroundSpace->transform().LocalPosition().y;
  BuildObject* owner = targetGroundSpace->gameObject()->GetComponentInParent<BuildObject>();
  rt::Vec2 body = targetBuildObject->transform().Position().xy();
  if (auto* rb = targetBuildObject->gameObject()->GetComponent<rt::Rigidbody2D>()) body = rb->Position();
  // Taking off the height of the ground space brings the raised body down to floor level, where
  // the reach points are wanted.
  rt::Vec2 base = body - rt::Vec2{0, pivotHeight};
  float best = -1;
  std::vector<rt::Vec2> candidates;
  UnitManager* um = UnitManager::Instance();
  uint32_t mask = um ? um->buildLayers : 0;
  for (const rt::Vec2i& o : eventGetPivots) {
    rt::Vec2i d = targetBuildObject->CheckPivotDir(o);
    rt::Vec2 candidate;
    // Steps one tile along d while the box still hits the owner, for at most 64 tries. With o and
    // d both {0, -1}, the y offsets tried are -18, -36, -54 and so on. The 17-unit box is a little
    // smaller than a tile, which keeps it off the neighbouring tiles.
    for (int c = 0; c < 64; ++c) {
      candidate = base + rt::Vec2{(d.x * c + o.x) * 18.0f, (d.y * c + o.y) * 18.0f};
      rt::Collider2D* hit = rt::Physics2D::OverlapBox(candidate, {17, 17}, 0, mask);
      if (!hit) break;
      rt::GameObject* ho = hit->AttachedRigidbody() ? hit->AttachedRigidbody()->gameObject() : hit->gameObject();
      BuildObject* hitBuild = ho->GetComponentInParent<BuildObject>();
      if (!hitBuild || hitBuild != owner) break;
    }
    candidates.push_back(candidate);
    float dist = rt::Vec2::Distance(candidate, base);
    if (best == -1 || dist < best) best = dist;
    for (const rt::Vec2& cand : candidates)
      if (rt::Vec2::Distance(cand, base) <= best + 18) upSpacePivots.push_back(cand);
  }
}

// Takes the points from the ground space itself, as tiles: origin {10, 4}, tilePosition {1, 0} and
// q {0, -1} give tile {11, 3}.
void EventObject::MakeEventGetPivots3(GroundSpace* groundSpace, rt::Vec2i tilePosition) {
  upSpacePivots.clear();
  if (!groundSpace) return;
  rt::Vec2i origin = MyExtensions::GetTilePosition(groundSpace->transform().Position().xy());
  for (const rt::Vec2i& q : groundSpace->GetV2Array(tilePosition))
    upSpacePivots.push_back(MyExtensions::GetTilePositionToWorldPosition(
        {origin.x + tilePosition.x + q.x, origin.y + tilePosition.y + q.y}));
}

void EventObject::SetPictureVisible(bool visible) {
  // The picture is on the object or on a child of it.
  if (auto* pic = gameObject()->GetComponentInChildren<rt::SpriteRenderer>(true)) pic->SetEnabled(visible);
}

// Never ends by itself; BlankOff has to stop it. The flip comes before the wait, so the picture
// disappears at once.
rt::Routine EventObject::BlankRoutine() {
  bool visible = true;
  for (;;) {
    visible = !visible;
    SetPictureVisible(visible);
    co_await rt::Seconds(0.3f);
  }
}

void EventObject::BlankOn() {
  // blankCor_ holds one handle, so a running blink has to be stopped before the handle is
  // overwritten, or BlankOff could no longer reach it.
  BlankOff();
  blankCor_ = StartRoutine(BlankRoutine());
}

void EventObject::BlankOff() {
  StopRoutine(blankCor_);
  // The blink may have been stopped while the picture was hidden.
  SetPictureVisible(true);
}
