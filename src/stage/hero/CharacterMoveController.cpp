/*
 * Moves the hero: walk orders along a searched path, approaches to an object, teleports and
 * scripted slides. SearchPathAndMove hands a target to the path agent; the finished path comes
 * back through FlagOn, which starts the walk, and the arrival through OnReachedEnd, which stops
 * it, runs the end action, saves the place and turns him to the asked tile. The two list searches
 * try an object's approach points one at a time and finish with an ordinary walk order. They share
 * one agent and its callback slots, so each search has to set the slots it relies on before it
 * starts. Facing and walk animation are passed on to the hero's looks.
 */
#include "stage/hero/CharacterMoveController.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/AudioSourcePool.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "core/UnitManager.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/world.h"
#include "stage/layout/AngleCollection.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/actions/EventObject.h"
#include "stage/hero/Hero.h"
#include "stage/nav/HeroPathAgent.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/nav/NavHost.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"

RT_REGISTER(CharacterMoveController) {
  RT_FIELD(hero);
  RT_FIELD(myRb2d);
  RT_FIELD(myCol);
  RT_FIELD(touchController);
  RT_FIELD(moveLockReason);
  RT_FIELD(isMoving);
  RT_FIELD(lastTeleport);
  RT_FIELD(isMoveInit);
  RT_FIELD(targetFlag);
  RT_FIELD(oneXoneDistance);
  RT_FIELD(graphicTrf);
  RT_FIELD(basicHeight);
  RT_FIELD(lastJumpValue);
  RT_FIELD(jumpingSoundClip);
  RT_FIELD(pivot2Trf);
  RT_FIELD(originPivotPosition);
  RT_FIELD(isFootstepSoundPlayOn);
  RT_FIELD(footstepSoundClip);
  RT_METHOD(MoveOff);
  RT_METHOD(FlagOnLast);
  RT_METHOD(TeleportNowPosition);
  RT_METHOD(LoadHeroPosition);
  RT_METHOD(SetLoadInit);
  RT_METHOD(FootstepSoundPlayOn);
  RT_METHOD(FootstepSoundPlayOff);
  RT_METHOD(FootstepSoundPlay);
}

namespace {
// The limit is on the squared length, so points closer than 0.00001 units count as the same.
bool NearlySame(rt::Vec2 a, rt::Vec2 b) { return (a - b).SqrLength() < 1e-10f; }
rt::Vec2 TileCentre(rt::Vec2i t) { return MyExtensions::GetTilePositionToWorldPosition(t); }
}  // namespace

// ----- wiring -----

void CharacterMoveController::Awake() {
  if (!pathAgent) pathAgent = gameObject()->GetComponent<HeroPathAgent>();
  if (!myRb2d) myRb2d = gameObject()->GetComponent<rt::Rigidbody2D>();
  if (HeroPathAgent* agent = pathAgent.Get()) {
    // The callbacks hold a reference instead of a bare pointer, so one that fires after this
    // component is destroyed does nothing.
    rt::Ref<CharacterMoveController> self(this);
    agent->movementAction.Add(
        [self](rt::Vec3 dir) {
          CharacterMoveController* m = self.Get();
          if (!m) return;
          if (CharacterAnimationController* looks = m->Looks()) looks->AnimSetByAngle(dir);
          // A zero direction keeps the last facing, since it has no side to snap to.
          if (dir.Length() > 0) m->lastFacing = m->SnapToFourWay(dir.xy());
        },
        this);
    agent->reachedEndAction.Add(
        [self] {
          if (CharacterMoveController* m = self.Get()) m->OnReachedEnd();
        },
        this);
  }
  // Begins at rest with the agent stopped. The walk animation call inside has no effect yet,
  // because startDone_ is still false.
  MoveOff(false);
}

void CharacterMoveController::Start() {
  startDone_ = true;
  // Facing goes through the looks, which are only ready once everything on
  // the hero has woken up.
  FaceVector({0, -1}, {0, -1});
}

// ----- walk orders -----

void CharacterMoveController::SearchPathAndMove(rt::Vec2 target, std::function<void()> start,
                                                std::function<void()> end, std::function<void()> cancel,
                                                bool force) {
  isLoadInit = false;
  if (moveLockReason.IsLock()) return;
  if (isMoveInit) {
    // A repeated order to the same point is dropped, so it does not restart the search; force lets
    // it through. After a scripted move isMoveInit is false, so the old target is accepted again.
    if (!force && NearlySame(target, lastTargetPosition)) return;
  } else {
    isMoveInit = true;
  }
  if (myTileHeight > 0) return;
  HeroPathAgent* agent = pathAgent.Get();
  if (!agent) return;

  lastEventObject = nullptr;
  lastTeleport = false;
  rt::Ref<CharacterMoveController> self(this);
  // The slots and actions are filled before SearchPath, so they are ready however soon the result
  // comes.
  agent->pathCompleteAction = [self](rt::Vec3 endPoint) {
    if (CharacterMoveController* m = self.Get()) m->FlagOn(endPoint);
  };
  // Handlers left from probing an object's approach points are removed, or this path would be
  // counted as one more probe.
  agent->pathCompleteAction2 = nullptr;
  agent->pathFailedAction = nullptr;
  myMoveStartAction = std::move(start);
  myMoveEndAction = std::move(end);
  // Lets FlagOn accept the path of this order; it takes one path per order.
  isFlagOn = false;
  lastTargetPosition = target;
  agent->destination = {target.x, target.y, 0};
  agent->SearchPath();

  // The old cancel action is taken out of its slot before it is called, so an order given from
  // inside it cannot call it a second time. The new one is stored last, so it is not the one being
  // cancelled here.
  std::function<void()> previousCancel = std::move(myCancelEndAction);
  myCancelEndAction = nullptr;
  if (previousCancel) previousCancel();
  myCancelEndAction = std::move(cancel);
}

void CharacterMoveController::FlagOn(rt::Vec3 endPoint) {
  // A lock taken during the search keeps the walk from starting. isFlagOn also stops the second
  // call that the corner search below brings about when its path is done.
  if (moveLockReason.IsLock() || isFlagOn) return;
  isFlagOn = true;
  HeroPathAgent* agent = pathAgent.Get();
  if (!agent) return;

  rt::Vec2 asked = agent->destination.xy();
  lastDestination = endPoint;
  if (!NearlySame(endPoint.xy(), asked)) {
    rt::Vec2i a = MyExtensions::GetTilePosition(asked);
    rt::Vec2i b = MyExtensions::GetTilePosition(endPoint.xy());
    rt::Vec2 d{static_cast<float>(a.x - b.x), static_cast<float>(a.y - b.y)};
    // True when the path ends on a tile diagonal to the asked one. If (5, 5) was asked and the
    // path ends at (4, 4), then d is (1, 1); (5, 4) is tried first and (4, 5) next. Standing on
    // either, he is straight beside the asked tile, so the turn at the end has a clear direction:
    // from (5, 4) it is (0, 1), up. A straight neighbour has length 1 and is left as it is.
    if (d.Length() == GetOneXOneDistance()) {
      const rt::GridGraph& graph = NavHost::Nav().Graph();
      // Only a neighbour the hero can get to: one on another island of the
      // floor would send him further away than the first path.
      int heroNode = graph.NodeContaining(BodyPosition());
      int heroArea = heroNode >= 0 ? graph.Component(heroNode) : -1;
      auto usable = [&](const rt::NearestNode& n) {
        // With no node under the hero his area is -1 and the area test is skipped.
        return n.Valid() && n.walkable && (heroArea < 0 || graph.Component(n.index) == heroArea);
      };
      rt::NearestNode node = NavHost::Nav().GetNearest(rt::Vec3(TileCentre({a.x, b.y})));
      if (!usable(node)) node = NavHost::Nav().GetNearest(rt::Vec3(TileCentre({b.x, a.y})));
      if (usable(node)) {
        agent->destination = node.position;
        lastDestination = node.position;
        agent->SearchPath();
      }
    }
  }

  bool dragging = false;
  if (TouchController* tc = touchController ? touchController.Get() : TouchController::Instance())
    dragging = tc->isDragging;
  // No marker during a drag; FlagOnLast can show it later while he still walks.
  if (!dragging)
    if (MoveTargetFlag* flag = targetFlag.Get()) flag->Twinkle(MarkerPosition(), {}, MoveTargetFlag::TargetFlagType::Move);

  isMoving = true;
  SetWalkAnimation(true);
  agent->canMove = true;
  agent->isStopped = false;
  if (myMoveStartAction) {
    // Called through a copy, because the action may give a new order, which would replace the
    // stored function while it runs.
    auto fn = myMoveStartAction;
    fn();
  }
}

void CharacterMoveController::OnReachedEnd() {
  // An arrival reported while he is not walking must not run the end action.
  if (!isMoving) return;
  MoveOff(true);
  // MoveOff has just run the end action. If that teleported him, Teleport has already decided
  // about saving and this must not overrule it.
  if (!lastTeleport) SavePosition(BodyPosition());

  HeroPathAgent* agent = pathAgent.Get();
  if (!agent || agent->PathPoints().empty()) return;
  GameManager* gm = GameManager::Instance();
  // During a room change the asked tile belongs to the old room, so he is not turned towards it.
  if (gm && gm->isRoomChanging) return;
  rt::Vec2i a = MyExtensions::GetTilePosition(lastTargetPosition);
  rt::Vec2i b = MyExtensions::GetTilePosition(agent->PathPoints().back().xy());
  // Arrived on the asked tile: he keeps his walking direction. Otherwise the tile was blocked and
  // he turns from the path's end towards it.
  if (a == b) return;
  rt::Vec2 v = SnapToFourWay({static_cast<float>(a.x - b.x), static_cast<float>(a.y - b.y)});
  FaceVector(v, v);
}

// With actionDo the walk counts as finished and the end action runs; without it the walk is broken
// off and the end action is forgotten. Either way the agent stops, the marker goes and things
// under him get their tap.
void CharacterMoveController::MoveOff(bool actionDo) {
  SetWalkAnimation(false);
  if (actionDo) {
    if (myMoveEndAction) {
      // Copied for the same reason as the start action: the call may replace the stored one.
      auto fn = myMoveEndAction;
      fn();
    }
  } else {
    myMoveEndAction = nullptr;
  }
  isMoving = false;
  if (HeroPathAgent* agent = pathAgent.Get()) {
    agent->isStopped = true;
    agent->canMove = false;
  }
  if (MoveTargetFlag* flag = targetFlag.Get()) flag->SetActive(false);
  // Dropped without a call, since there is no walk left to cancel; SearchPathAndMove is where a
  // new order calls it.
  myCancelEndAction = nullptr;
  TapStepOnThings();
}

void CharacterMoveController::TapStepOnThings() {
  TouchController* tc = touchController ? touchController.Get() : TouchController::Instance();
  // Without a touch controller the layer named Touch is used, and without a unit manager the local
  // array takes the place of the shared buffer.
  uint32_t mask = tc ? tc->TouchMask() : rt::Layers::Mask({"Touch"});
  rt::Vec2 p = BodyPosition();
  std::array<rt::Collider2D*, 21> local{};
  UnitManager* um = UnitManager::Instance();
  std::span<rt::Collider2D*> buffer = um ? std::span<rt::Collider2D*>(um->tmpColliders) : std::span<rt::Collider2D*>(local);
  int n = rt::Physics2D::OverlapPointAll(p, buffer, mask);
  // Copied out: a tap may run another query on the shared buffer.
  std::vector<rt::Ref<rt::Collider2D>> hits(buffer.begin(), buffer.begin() + n);
  for (auto& hit : hits) {
    rt::Collider2D* c = hit.Get();
    // An earlier tap in this loop may have destroyed a later hit; its reference is then null.
    if (!c) continue;
    if (TouchThing* thing = c->gameObject()->GetComponent<TouchThing>()) thing->DoTouch2({p.x, p.y, 0});
  }
}

void CharacterMoveController::FlagOnLast() {
  if (!isMoving) return;
  if (MoveTargetFlag* flag = targetFlag.Get()) flag->Twinkle(MarkerPosition(), {}, MoveTargetFlag::TargetFlagType::Move);
}

// The marker marks the asked tile, also a blocked one (the hero turns to it on
// arrival). A point off the walk grid is the void round a room: nothing is
// there to mark, so the marker goes where the hero is really going.
rt::Vec3 CharacterMoveController::MarkerPosition() const {
  rt::NearestNode node = NavHost::Nav().GetNearest(rt::Vec3(lastTargetPosition));
  // The nearest node alone proves nothing, as it may be far away; it has to lie on the same tile
  // as the asked point.
  bool onGrid = node.Valid() && MyExtensions::GetTilePosition(node.position.xy()) ==
                                    MyExtensions::GetTilePosition(lastTargetPosition);
  // Before the grid is scanned there is nothing to judge by, so the asked point is used as it
  // stands.
  if (onGrid || !NavHost::Nav().Graph().IsScanned()) return {lastTargetPosition.x, lastTargetPosition.y, 0};
  return {lastDestination.x, lastDestination.y, 0};
}

// ----- approach points -----

void CharacterMoveController::SearchPathAndMoveList2(const std::vector<rt::Vec2>& points, EventObject* eventObject) {
  if (moveLockReason.IsLock() || myTileHeight > 0) return;
  // A second tap on the object being probed is ignored, or it would start the round again from the
  // first point.
  if (eventObject && lastEventObject.Get() == eventObject) return;
  // No approach point: nothing to walk to (an object without reach tiles).
  if (points.empty()) return;
  HeroPathAgent* agent = pathAgent.Get();
  if (!agent) return;
  targetList = points;
  lastEventObject = eventObject;
  searchIndex = 0;
  // -1 means none found yet, for the indexes as well as the distances.
  minIndex = realMinIndex = -1;
  minDistance = realMinDistance = -1;
  rt::Ref<CharacterMoveController> self(this);
  agent->pathCompleteAction2 = [self](const std::vector<rt::Vec3>& pts) {
    if (CharacterMoveController* m = self.Get()) m->OnProbePath(pts);
  };
  agent->pathFailedAction = [self](const rt::PathPtr&) {
    if (CharacterMoveController* m = self.Get()) m->OnProbePath({});
  };
  agent->destination = {points[0].x, points[0].y, 0};
  agent->SearchPath();
}

void CharacterMoveController::OnProbePath(const std::vector<rt::Vec3>& points) {
  HeroPathAgent* agent = pathAgent.Get();
  if (!agent || targetList.empty() || searchIndex >= static_cast<int>(targetList.size())) return;
  // An empty list is a failed search: that point simply cannot be chosen.
  if (!points.empty()) {
    float length = GetPathDistance(points);
    // Two winners are kept: the shortest path of all, and the shortest that ends within 0.1 of its
    // point. If point A gives length 30 but stops short and point B gives 50 and is reached, B is
    // chosen. A is used when no point is reached.
    if (minDistance == -1 || length < minDistance) {
      minIndex = searchIndex;
      minDistance = length;
    }
    if (rt::Vec2::Distance(points.back().xy(), targetList[static_cast<size_t>(searchIndex)]) < 0.1f &&
        (realMinDistance == -1 || length < realMinDistance)) {
      realMinIndex = searchIndex;
      realMinDistance = length;
    }
  }
  if (searchIndex + 1 == static_cast<int>(targetList.size())) {
    int chosen = realMinIndex != -1 ? realMinIndex : minIndex;
    EventObject* eo = lastEventObject.Get();
    agent->pathCompleteAction2 = nullptr;
    agent->pathFailedAction = nullptr;
    if (chosen < 0 || !eo) {
      // Every search failed (or the object is gone): forget the approach so
      // the next tap on the object probes again.
      lastEventObject = nullptr;
      return;
    }
    // Released before the order: a refused one (a lock taken while probing)
    // would otherwise leave the object ignoring taps.
    lastEventObject = nullptr;
    rt::Ref<EventObject> target(eo);
    // Forced, because the chosen point may equal the last target, as when he already stands beside
    // the object. FlagOn of the object runs when the walk starts, StartEventFilter when he
    // arrives.
    SearchPathAndMove(
        targetList[static_cast<size_t>(chosen)],
        [target] {
          if (EventObject* o = target.Get()) o->FlagOn();
        },
        [target] {
          if (EventObject* o = target.Get()) o->StartEventFilter();
        },
        nullptr, true);
    return;
  }
  ++searchIndex;
  rt::Vec2 next = targetList[static_cast<size_t>(searchIndex)];
  agent->destination = {next.x, next.y, 0};
  agent->SearchPath();
}

// Tries the points by straight distance from the hero and takes the first that is reached, instead
// of comparing path lengths as SearchPathAndMoveList2 does. The stable sort keeps the caller's
// order for points equally far away.
void CharacterMoveController::SearchPathAndMoveList(const std::vector<rt::Vec2>& points, EventObject* eventObject) {
  if (moveLockReason.IsLock() || myTileHeight > 0) return;
  if (eventObject && lastEventObject.Get() == eventObject) return;
  if (points.empty()) return;
  HeroPathAgent* agent = pathAgent.Get();
  if (!agent) return;
  rt::Vec2 from = BodyPosition();
  targetList = points;
  std::stable_sort(targetList.begin(), targetList.end(), [from](rt::Vec2 a, rt::Vec2 b) {
    return rt::Vec2::Distance(a, from) < rt::Vec2::Distance(b, from);
  });
  lastEventObject = eventObject;
  targetIndex = 0;
  rt::Ref<CharacterMoveController> self(this);
  agent->pathCompleteAction = [self](rt::Vec3 end) {
    if (CharacterMoveController* m = self.Get()) m->OnNearestProbePath(end);
  };
  agent->destination = {targetList[0].x, targetList[0].y, 0};
  agent->SearchPath();
}

void CharacterMoveController::OnNearestProbePath(rt::Vec3 endPoint) {
  HeroPathAgent* agent = pathAgent.Get();
  if (!agent || targetIndex >= static_cast<int>(targetList.size())) return;
  rt::Vec2 point = targetList[static_cast<size_t>(targetIndex)];
  // Counted up before the checks, so below it names the next point to try, and equals the list
  // size when none is left.
  ++targetIndex;
  // Taken now, because SearchPathAndMove clears lastEventObject.
  rt::Ref<EventObject> target(lastEventObject.Get());
  auto flag = [target] {
    if (EventObject* o = target.Get()) o->FlagOn();
  };
  auto arrive = [target] {
    if (EventObject* o = target.Get()) o->StartEventFilter();
  };
  // Up to 2 units off still counts as reached, and he walks to the path's end, not to the point.
  // An end 15 units off moves on to the next point.
  if (rt::Vec2::Distance(endPoint.xy(), point) <= 2.0f) {
    if (EventObject* o = target.Get()) o->FlagOn();
    SearchPathAndMove(endPoint.xy(), flag, arrive, nullptr, true);
  } else if (targetIndex < static_cast<int>(targetList.size())) {
    rt::Vec2 next = targetList[static_cast<size_t>(targetIndex)];
    agent->destination = {next.x, next.y, 0};
    agent->SearchPath();
  } else {
    // No point was reached, so he goes as near as he can to the one closest in a straight line.
    SearchPathAndMove(targetList[0], flag, arrive, nullptr, true);
  }
}

// ----- placing -----

void CharacterMoveController::Teleport(rt::Vec2 point, bool doSave) {
  // Tells OnReachedEnd not to save over this place; the next walk order clears it.
  lastTeleport = true;
  // Agent and body are both moved, or the agent would go on from the old place.
  if (HeroPathAgent* agent = pathAgent.Get()) agent->Teleport({point.x, point.y, 0}, true);
  lastDestination = {point.x, point.y, 0};
  SetBodyPosition(point);
  if (doSave) SavePosition(point);
}

CharacterAnimationController* CharacterMoveController::Looks() const {
  Hero* h = hero.Get();
  return h ? h->characterAnimationController.Get() : nullptr;
}

void CharacterMoveController::Teleport(rt::Vec2i tile, bool doSave) { Teleport(TileCentre(tile), doSave); }

// Looks like a move to nowhere, but it brings the agent to where the body is and saves that place.
void CharacterMoveController::TeleportNowPosition() { Teleport(BodyPosition(), true); }

void CharacterMoveController::LoadHeroPosition() {
  DataManager* dm = DataManager::Instance();
  // Not saved, as the point has just come from the store. Without a data manager he stays where he
  // is.
  Teleport(dm ? dm->GetHeroPosition().xy() : BodyPosition(), false);
}

// ----- scripted moves -----

rt::Routine CharacterMoveController::AutoMoveRoutine(rt::Vec2 target, float duration) {
  rt::Vec2 from = BodyPosition();
  float t = 0;
  // The place is worked out from the start point and the time gone by, so frame lengths do not
  // matter: 0.5 s into a 2 s move he is a quarter of the way. A duration of 0 or less skips the
  // loop and goes straight to the teleport.
  while (duration > 0 && t < duration) {
    co_await rt::Frames(1);
    t += rt::Time::deltaTime();
    SetBodyPosition(rt::Vec2::Lerp(from, target, std::min(t / duration, 1.0f)));
  }
  // Ends exactly on the target and brings the agent along, which the loop leaves behind.
  Teleport(target, true);
}

rt::Routine CharacterMoveController::AutoMoveSpeedRoutine(rt::Vec2 target, float moveSpeed, bool doSave) {
  SetWalkAnimation(true);
  while (moveSpeed > 0 && !NearlySame(BodyPosition(), target)) {
    co_await rt::Frames(1);
    // MoveTowards stops at the target instead of passing it, so the loop ends; at speed 100 a
    // frame of 0.02 s moves him 2 units. A speed of 0 or less goes straight to the teleport.
    SetBodyPosition(rt::MoveTowards(BodyPosition(), target, moveSpeed * rt::Time::deltaTime()));
  }
  SetWalkAnimation(false);
  Teleport(target, doSave);
}

rt::RoutineHandle CharacterMoveController::PlayAutoMove(rt::Vec2 target, float duration) {
  // Lets the next walk order through even if it names the last target, since this move takes him
  // away from there.
  isMoveInit = false;
  // The earlier move is stopped first, or both would set the body position each frame.
  StopRoutine(autoMoveCor);
  autoMoveCor = StartRoutine(AutoMoveRoutine(target, duration));
  return autoMoveCor;
}

rt::RoutineHandle CharacterMoveController::PlayAutoMoveSpeed(rt::Vec2 target, float moveSpeed, bool doSave) {
  isMoveInit = false;
  StopRoutine(autoMoveCor);
  autoMoveCor = StartRoutine(AutoMoveSpeedRoutine(target, moveSpeed, doSave));
  return autoMoveCor;
}

// ----- footsteps -----

void CharacterMoveController::FootstepSoundPlayOn() {
  isFootstepSoundPlayOn = true;
  SoundManager* sm = SoundManager::Instance();
  PoolingManagerBase* pool = sm ? sm->AudioSourcePoolManager.Get() : nullptr;
  // A source is taken from the pool once and kept until FootstepSoundPlayOff gives it up, so
  // turning it on twice does not take a second one.
  if (!footStepAudioSourcePool && pool) footStepAudioSourcePool = pool->PopObject<AudioSourcePool>();
  if (AudioSourcePool* source = footStepAudioSourcePool.Get()) source->ActiveObject(true);
}

void CharacterMoveController::FootstepSoundPlayOff() {
  if (!footStepAudioSourcePool) return;
  isFootstepSoundPlayOn = false;
  if (AudioSourcePool* source = footStepAudioSourcePool.Get()) source->DisableObject();
  footStepAudioSourcePool = nullptr;
}

void CharacterMoveController::FootstepSoundPlay() {
  if (!isFootstepSoundPlayOn) return;
  if (AudioSourcePool* source = footStepAudioSourcePool.Get()) SoundExtensions::FilterPlay(footstepSoundClip, source);
}

// ----- jumps -----

// ----- helpers -----

float CharacterMoveController::GetOneXOneDistance() {
  // Worked out on first use: the square root of 2, about 1.414. FlagOn compares with == and gets a
  // match because both lengths come from the same whole numbers.
  if (oneXoneDistance == -1) oneXoneDistance = rt::Vec2::Distance({0, 0}, {1, 1});
  return oneXoneDistance;
}

float CharacterMoveController::GetPathDistance(const std::vector<rt::Vec3>& points) {
  float sum = 0;
  // Starts at the second point, so an empty list or a single point gives 0. For (0, 0), (3, 4),
  // (3, 10) the sum is 5 + 6 = 11.
  for (size_t i = 1; i < points.size(); ++i) sum += rt::Vec3::Distance(points[i - 1], points[i]);
  return sum;
}

rt::Vec2 CharacterMoveController::BodyPosition() const {
  // The physics body is read first because SetBodyPosition writes there; the transform serves when
  // there is none.
  if (const rt::Rigidbody2D* rb = myRb2d.Get()) return rb->Position();
  return transform().Position().xy();
}

void CharacterMoveController::SetBodyPosition(rt::Vec2 p) {
  if (rt::Rigidbody2D* rb = myRb2d.Get()) rb->SetPosition(p);
  else transform().SetPosition({p.x, p.y, transform().Position().z});
}

void CharacterMoveController::SavePosition(rt::Vec2 p) {
  if (DataManager* dm = DataManager::Instance()) dm->SetHeroPosition({p.x, p.y, 0});
}

void CharacterMoveController::SetWalkAnimation(bool on) {
  // Not before the first frame: the looks' animator binds its controller when it wakes.
  if (!startDone_) return;
  if (CharacterAnimationController* looks = Looks()) looks->MoveAnimationActive(on);
}

rt::Vec2 CharacterMoveController::SnapToFourWay(rt::Vec2 v) const {
  if (CharacterAnimationController* looks = Looks()) return looks->angleCollection4.GetVector(v);
  // Used when the hero has no looks yet; built once and shared.
  static AngleCollection four = AngleCollection::Make4();
  return four.GetVector(v);
}

// Goes through SetVisualDir2, which may hold the current pose on a diagonal heading; lastFacing is
// set even then.
void CharacterMoveController::FaceVector(rt::Vec2 facing, rt::Vec2 heading) {
  lastFacing = facing;
  if (CharacterAnimationController* looks = Looks()) looks->SetVisualDir2(facing, heading);
}

// Unlike FaceVector this turns him at once, without the hold, and takes any direction by snapping
// it first.
void CharacterMoveController::FaceNear(rt::Vec2 direction) {
  rt::Vec2 v = SnapToFourWay(direction);
  lastFacing = v;
  if (CharacterAnimationController* looks = Looks()) looks->SetDirNear(v, v);
}

void CharacterMoveController::FaceDir4(Dir4 dir) {
  lastFacing = Dir4ToVector2(dir);
  if (CharacterAnimationController* looks = Looks()) looks->SetDir(dir);
}

// Skips the direction dictionary and the pose hold that FaceDir4 passes through.
void CharacterMoveController::FaceDir4Near(Dir4 dir) {
  lastFacing = Dir4ToVector2(dir);
  if (CharacterAnimationController* looks = Looks()) looks->SetDirByDir4(dir);
}
