/*
 * Moves a body along computed paths at a steady speed. SearchPath sends a request to the
 * PathRequester, and OnPathComplete takes the result and loads its points into the interpolator.
 * Each physics step then advances the distance along the path, blends out of the previous path if
 * needed, and writes the new position to the body. canSearchAgain holds back automatic searches
 * while a request is running, and reachedEndOfPath keeps arrival from being announced twice for
 * one path. A path in use is claimed by the agent and has to be released when it is replaced or
 * cleared.
 */
#include "stage/nav/HeroPathAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "stage/nav/PathDestinationSetter.h"
#include "stage/nav/PathRequester.h"

RT_REGISTER(HeroPathAgent) {
  RT_FIELD(dataVersion);
  RT_FIELD(repathRate);
  RT_FIELD(canSearch);
  RT_FIELD(canMove);
  RT_FIELD(speed);
  RT_FIELD(orientation);
  RT_FIELD(enableRotation);
  RT_FIELD(rotationSpeed);
  RT_FIELD(interpolatePathSwitches);
  RT_FIELD(switchPathInterpolationSpeed);
  RT_FIELD(isStopped);
  RT_FIELD(targetCompatibility);
  RT_METHOD(SearchPath);
  RT_METHOD(ClearPath);
}

namespace {
constexpr float kEndEpsilon = 0.0001f;

// A vector of almost no length gives zero rather than a division by nearly zero.
rt::Vec3 Normalize(rt::Vec3 v) {
  float l = v.Length();
  return l > 1e-9f ? v / l : rt::Vec3{};
}
float Dot(rt::Vec3 a, rt::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Shortens without turning: a length of 10 with a limit of 4 is scaled by 0.4. Shorter vectors
// pass unchanged.
rt::Vec3 ClampLength(rt::Vec3 v, float maxLength) {
  float l = v.Length();
  return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}
}  // namespace

float HeroPathAgent::Now() { return static_cast<float>(rt::Time::time()); }

// ----- life cycle -----

void HeroPathAgent::Awake() {
  PathAgentBase::Awake();
  rb2D = gameObject()->GetComponent<rt::Rigidbody2D>();
  pathRequester = gameObject()->GetComponent<PathRequester>();
  // The agent cannot work without a requester: bring one along.
  if (!pathRequester) pathRequester = gameObject()->AddComponent<PathRequester>();
  // The callback holds a Ref and not a bare pointer, because the requester may still call it after
  // the agent is gone.
  rt::Ref<HeroPathAgent> self(this);
  pathRequester->Get().adjustStartPoint = [self] {
    HeroPathAgent* a = self.Get();
    return a ? a->simulatedPosition : rt::Vec3{};
  };
}

void HeroPathAgent::OnEnable() {
  if (PathRequester* r = pathRequester.Get()) {
    rt::Ref<HeroPathAgent> self(this);
    r->Get().pathCallback.Add(
        [self](const rt::PathPtr& p) {
          if (HeroPathAgent* a = self.Get()) a->OnPathComplete(p);
        },
        this);
    // Remembers which requester holds the subscription, so OnDisable removes it from the same one
    // even if pathRequester has changed meanwhile.
    subscribedTo_ = r;
  }
  Init();
}

void HeroPathAgent::Start() {
  startHasRun = true;
  Init();
}

// Called from both OnEnable and Start. The first enabling comes before Start and does nothing
// here; later ones restart the agent directly.
void HeroPathAgent::Init() {
  if (!startHasRun) return;
  // Takes the body's present position into the simulation, since it may have been moved while the
  // agent was disabled.
  Teleport(Position(), false);
  // Makes the repath interval count as elapsed, so a search can begin at once.
  lastRepath = -kInf;
  if (shouldRecalculatePath()) SearchPath();
}

void HeroPathAgent::OnDisable() {
  ClearPath();
  if (PathRequester* r = subscribedTo_.Get()) r->Get().pathCallback.RemoveOwner(this);
  subscribedTo_ = nullptr;
}

int HeroPathAgent::OnUpgradeSerializedData(int version, bool onMainThread) {
  (void)version;
  // SetTarget may add a component, so the move is left to the main thread. It also empties
  // targetCompatibility, which keeps the move from being repeated.
  if (onMainThread && targetCompatibility) SetTarget(targetCompatibility.Get());
  return 2;
}

// ----- requests -----

bool HeroPathAgent::shouldRecalculatePath() const {
  // An infinite destination.x stands for no destination. With a repathRate of 0.5 and a search at
  // time 10, the next automatic one is due from 10.5, provided the earlier request has finished.
  return (Now() - lastRepath) >= repathRate && canSearchAgain && canSearch && destination.x != kInf;
}

// Called directly, this skips the interval and the canSearchAgain test; only a missing destination
// or requester stops it.
void HeroPathAgent::SearchPath() {
  if (destination.x == kInf) return;
  PathRequester* r = pathRequester.Get();
  if (!r) return;
  // Runs before the destination is passed on below, so a handler can still adjust it for this
  // search.
  if (onSearchPath) onSearchPath();
  lastRepath = Now();
  canSearchAgain = false;
  r->Get().StartPath(GetFeetPosition(), destination);
}

void HeroPathAgent::OnPathComplete(const rt::PathPtr& newPath) {
  if (!newPath) {
    rt::LogError("HeroPathAgent: a path result arrived without a path");
    return;
  }
  canSearchAgain = true;
  // Claimed before the result is examined. A failed path is released at once and the agent keeps
  // following its previous path.
  newPath->Claim(this);
  if (newPath->Error()) {
    newPath->Release(this);
    if (pathFailedAction) {
      // Called through a copy, because the handler may assign a new pathFailedAction while it
      // runs.
      auto fn = pathFailedAction;
      fn(newPath);
    }
    return;
  }
  // Must run before the new points are loaded, as it reads position and direction from the old
  // path.
  if (interpolatePathSwitches) ConfigurePathSwitchInterpolation();

  rt::PathPtr old = path;
  path = newPath;
  reachedEndOfPath = false;
  pathPoints_ = newPath->Points();
  // A single point gives no segment to walk, so the feet position is put in front of it.
  if (pathPoints_.size() == 1) pathPoints_.insert(pathPoints_.begin(), GetFeetPosition());

  ConfigureNewPath();
  if (old && old != newPath) old->Release(this);

  // A path that ends where the agent stands is announced here, without waiting for a physics step.
  if (interpolator.RemainingDistance() < kEndEpsilon && !reachedEndOfPath) {
    reachedEndOfPath = true;
    OnTargetReached();
  }
  // Besides a path without points, this catches an arrival handler that called ClearPath; back()
  // below needs at least one point.
  if (pathPoints_.empty()) return;
  // Copies: a handler may assign new handlers, and a new path may replace the points.
  std::vector<rt::Vec3> points = pathPoints_;
  if (pathCompleteAction) {
    auto fn = pathCompleteAction;
    fn(points.back());
  }
  if (pathCompleteAction2) {
    auto fn = pathCompleteAction2;
    fn(points);
  }
}

// Raised once on arrival, while reachedEndAction in FinalizeMovement repeats with each movement
// step spent at the end.
void HeroPathAgent::OnTargetReached() { reachedAction.Invoke(); }

void HeroPathAgent::ClearPath() {
  if (PathRequester* r = pathRequester.Get()) r->Get().CancelCurrentPathRequest();
  // The cancelled request must not go on blocking searches, so the agent is free to search again.
  canSearchAgain = true;
  reachedEndOfPath = false;
  if (path) path->Release(this);
  path = nullptr;
  pathPoints_.clear();
  interpolator.ClearPath();
}

// Accepts a path from outside. A finished one is used at once, a newly created one is sent to the
// requester and comes back through OnPathComplete, and null clears the current path.
void HeroPathAgent::SetPath(const rt::PathPtr& newPath) {
  if (!newPath) {
    ClearPath();
    return;
  }
  PathRequester* r = pathRequester.Get();
  switch (newPath->State()) {
    case rt::PathState::Returned:
      if (r && r->Get().GetCurrentPath() == newPath) {
        rt::LogError("HeroPathAgent::SetPath: this path is the requester's own; its result arrives by itself");
        return;
      }
      // Cancels the agent's own request first, so that its later result does not replace the path
      // given here.
      if (r) r->Get().CancelCurrentPathRequest();
      OnPathComplete(newPath);
      return;
    case rt::PathState::Created:
      if (!r) {
        rt::LogError("HeroPathAgent::SetPath: no path requester on '{}'", gameObject()->Name());
        return;
      }
      lastRepath = Now();
      canSearchAgain = false;
      r->Get().CancelCurrentPathRequest();
      r->Get().StartPath(newPath);
      return;
    case rt::PathState::Processing:
    default:
      rt::LogError("HeroPathAgent::SetPath: the path is still being computed");
      return;
  }
}

// ----- path switch blending -----

void HeroPathAgent::ConfigurePathSwitchInterpolation() {
  if (interpolator.Valid() && interpolator.RemainingDistance() >= kEndEpsilon) {
    previousMovementOrigin = interpolator.Position();
    // Stores the rest of the old path as a straight line: its direction now, with the remaining
    // distance as length.
    previousMovementDirection = Normalize(interpolator.Tangent()) * interpolator.RemainingDistance();
    pathSwitchInterpolationTime = 0;
  } else {
    previousMovementOrigin = {};
    previousMovementDirection = {};
    // With no old path to blend from, an infinite time puts the blend past its end from the start.
    pathSwitchInterpolationTime = kInf;
  }
}

void HeroPathAgent::ConfigureNewPath() {
  bool wasValid = interpolator.Valid();
  rt::Vec3 oldTangent = wasValid ? interpolator.Tangent() : rt::Vec3{};
  interpolator.SetPath(pathPoints_);
  if (!interpolator.Valid()) return;
  // The agent may have moved on since the request was made, so it joins the path at the point
  // nearest its feet.
  interpolator.MoveToClosestPoint(GetFeetPosition());
  if (wasValid && interpolatePathSwitches && switchPathInterpolationSpeed > 0.01f) {
    // Measures how far the new path turns back: 0 for turns up to 90 degrees, 1 for a full
    // reversal. With speed 90 and interpolation speed 5, a reversal sets the start 18 units
    // further back.
    float against = std::max(-Dot(Normalize(oldTangent), Normalize(interpolator.Tangent())), 0.0f);
    interpolator.SetDistance(interpolator.Distance() - against * speed / switchPathInterpolationSpeed);
  }
}

// ----- physics step -----

void HeroPathAgent::FixedUpdate() {
  // Comes before the canMove test, so paths stay current even while movement is switched off.
  if (shouldRecalculatePath()) SearchPath();
  if (!canMove) return;
  rt::Vec3 next;
  Quaternion rot;
  MovementUpdate(rt::Time::fixedDeltaTime(), next, rot);
  FinalizeMovement(next, rot);
}

void HeroPathAgent::MovementUpdate(float deltaTime, rt::Vec3& nextPosition, Quaternion& nextRotation) {
  // Reads the body again each step, so pushes from outside are taken in. With updatePosition off
  // the simulation runs on its own value.
  if (updatePosition) {
    rt::Vec3 p = Position();
    simulatedPosition = {p.x, p.y, 0};
  }
  if (updateRotation) simulatedRotation = Quaternion::Euler(transform().EulerAngles());
  rt::Vec3 direction;
  // Stopping passes a time of zero: the distance stands still, but the position is still written
  // and rotation continues.
  nextPosition = CalculateNextPosition(isStopped ? 0.0f : deltaTime, direction);
  nextRotation = enableRotation ? SimulateRotationTowards(direction, deltaTime) : simulatedRotation;
}

rt::Vec3 HeroPathAgent::CalculateNextPosition(float deltaTime, rt::Vec3& direction) {
  if (!interpolator.Valid()) {
    direction = {};
    return simulatedPosition;
  }
  interpolator.SetDistance(interpolator.Distance() + speed * deltaTime);
  if (interpolator.RemainingDistance() < kEndEpsilon && !reachedEndOfPath) {
    reachedEndOfPath = true;
    OnTargetReached();
  }
  direction = interpolator.Tangent();
  pathSwitchInterpolationTime += deltaTime;
  // With an interpolation speed of 5 the blend lasts 0.2 seconds. At 0.1 seconds the result lies
  // halfway between the point reached along the old line and the one on the new path.
  float blend = pathSwitchInterpolationTime * switchPathInterpolationSpeed;
  if (interpolatePathSwitches && blend < 1) {
    rt::Vec3 a = previousMovementOrigin +
                 ClampLength(previousMovementDirection, pathSwitchInterpolationTime * speed);
    float t = std::clamp(blend, 0.0f, 1.0f);
    return rt::Vec3::Lerp(a, interpolator.Position(), t);
  }
  return interpolator.Position();
}

Quaternion HeroPathAgent::SimulateRotationTowards(rt::Vec3 direction, float deltaTime) const {
  // Without a direction there is nothing to face, so the present rotation is kept.
  if (direction.Length() == 0) return simulatedRotation;
  Quaternion look;
  if (orientation == OrientationMode::YAxisForward)
    look = Quaternion::LookRotation(direction, {0, 0, -1}) * Quaternion::AngleAxis(90, {1, 0, 0});
  else
    look = Quaternion::LookRotation(direction, {0, 1, 0});
  // Turns by a share of the remaining angle: speed 10 and a step of 0.02 give a fifth, so the turn
  // slows as it nears its goal.
  return Quaternion::Slerp(simulatedRotation, look, rotationSpeed * deltaTime);
}

void HeroPathAgent::FinalizeMovement(rt::Vec3 nextPosition, Quaternion nextRotation) {
  rt::Vec3 body = Position();
  // Measured before the body is moved; afterwards the difference would be lost. Listeners get a
  // unit direction, or zero when standing still.
  rt::Vec3 step{nextPosition.x - body.x, nextPosition.y - body.y, nextPosition.z};
  movementAction.Invoke(Normalize(step));
  previousPosition2 = previousPosition1;
  previousPosition1 = nextPosition;
  simulatedPosition = nextPosition;
  // Compared before simulatedRotation is overwritten, or no turn would ever be noticed.
  bool turned = !(nextRotation == simulatedRotation);
  simulatedRotation = nextRotation;
  if (updatePosition) {
    if (rt::Rigidbody2D* rb = rb2D.Get()) rb->SetPosition(nextPosition.xy());
    else transform().SetPosition({nextPosition.x, nextPosition.y, transform().Position().z});
  }
  // Written back only when it changed: a round trip through angles is not exact.
  if (updateRotation && turned) transform().SetEulerAngles(nextRotation.EulerAngles());
  if (reachedEndOfPath) reachedEndAction.Invoke();
}

void HeroPathAgent::Teleport(rt::Vec3 newPosition, bool clearPath) {
  if (clearPath) ClearPath();
  // Setting both history entries to the same point keeps the jump from showing up as velocity.
  previousPosition1 = previousPosition2 = simulatedPosition = newPosition;
  if (updatePosition) {
    if (rt::Rigidbody2D* rb = rb2D.Get()) rb->SetPosition(newPosition.xy());
    else transform().SetPosition({newPosition.x, newPosition.y, transform().Position().z});
  }
  reachedEndOfPath = false;
  // Searches last, so that the request starts from the new position.
  if (clearPath) SearchPath();
}

// ----- agent interface -----

rt::Vec3 HeroPathAgent::Position() const {
  if (!updatePosition) return simulatedPosition;
  if (const rt::Rigidbody2D* rb = rb2D.Get()) {
    rt::Vec2 p = rb->Position();
    return {p.x, p.y, 0};
  }
  rt::Vec3 p = transform().Position();
  return {p.x, p.y, 0};
}

Quaternion HeroPathAgent::Rotation() const {
  return updateRotation ? Quaternion::Euler(transform().EulerAngles()) : simulatedRotation;
}

rt::Vec3 HeroPathAgent::Velocity() const {
  float dt = rt::Time::deltaTime();
  // A frame of almost no duration gives zero velocity instead of a huge or undefined one.
  return dt > 0.00001f ? (previousPosition1 - previousPosition2) / dt : rt::Vec3{};
}

float HeroPathAgent::RemainingDistance() const { return std::max(interpolator.RemainingDistance(), 0.0f); }

void HeroPathAgent::SetRemainingDistance(float d) { interpolator.SetRemainingDistance(std::max(d, 0.0f)); }

// The path may end short of an unreachable destination, so that gap is added to the distance left.
// A path ending 3 units away gives false even though its end was reached. The axis across the
// movement plane is ignored.
bool HeroPathAgent::ReachedDestination() const {
  if (!reachedEndOfPath || !interpolator.Valid()) return false;
  rt::Vec3 d = destination - interpolator.EndPoint();
  if (orientation == OrientationMode::YAxisForward) d.z = 0;
  else d.y = 0;
  return RemainingDistance() + d.Length() < 0.05f;
}

rt::Vec3 HeroPathAgent::SteeringTarget() const {
  return interpolator.Valid() ? interpolator.Position() + interpolator.Tangent() : simulatedPosition;
}

void HeroPathAgent::GetRemainingPath(std::vector<rt::Vec3>& buffer, bool& stale) {
  buffer.clear();
  if (!interpolator.Valid()) {
    buffer.push_back(Position());
    stale = true;
    return;
  }
  interpolator.GetRemainingPath(buffer);
  // During a blend the body can be off the path, so the first point is replaced by its real
  // position.
  if (!buffer.empty()) buffer[0] = Position();
  stale = false;
}

rt::GameObject* HeroPathAgent::GetTarget() const {
  auto* setter = gameObject()->GetComponent<PathDestinationSetter>();
  return setter ? setter->target.Get() : nullptr;
}

void HeroPathAgent::SetTarget(rt::GameObject* target) {
  targetCompatibility = nullptr;
  auto* setter = gameObject()->GetComponent<PathDestinationSetter>();
  if (!setter) setter = gameObject()->AddComponent<PathDestinationSetter>();
  setter->target = target;
  // Set here as well, so the agent need not wait for the setter. A null target gives an infinite
  // destination, which stops further searches.
  destination = target ? target->transform.Position() : rt::Vec3{kInf, kInf, kInf};
}
