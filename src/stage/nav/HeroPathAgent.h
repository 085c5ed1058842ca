#pragma once
// Moves the hero along grid paths: asks the pathfinding facility for a path
// from the hero's feet to the destination, follows it at a constant speed and
// writes the position into the hero's body in every physics step. Knows
// nothing of tiles, taps or objects; CharacterMoveController holds the rules.
#include <functional>
#include <limits>
#include <vector>

#include "engine/nav/path.h"
#include "engine/nav/path_interpolator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"
#include "stage/nav/IPathAgent.h"
#include "stage/nav/PathAgentBase.h"
#include "stage/layout/Quaternion.h"

class PathRequester;

class HeroPathAgent : public PathAgentBase, public IPathAgent {
  RT_COMPONENT(HeroPathAgent)
 public:
  enum class OrientationMode { ZAxisForward = 0, YAxisForward = 1 };
  static constexpr float kInf = std::numeric_limits<float>::infinity();

  float repathRate = 0.5f;
  bool canSearch = true;
  bool canMove = true;
  float speed = 3;
  OrientationMode orientation = OrientationMode::ZAxisForward;
  bool enableRotation = true;
  float rotationSpeed = 10;
  bool interpolatePathSwitches = true;
  float switchPathInterpolationSpeed = 5;
  bool reachedEndOfPath = false;
  rt::Vec3 destination{kInf, kInf, kInf};
  bool updatePosition = true;   // not stored
  bool updateRotation = true;   // not stored
  bool isStopped = false;
  std::function<void()> onSearchPath;
  rt::Ref<PathRequester> pathRequester;
  rt::Ref<rt::Rigidbody2D> rb2D;
  float lastRepath = -9999;
  rt::PathPtr path;
  bool canSearchAgain = true;
  rt::Vec3 previousMovementOrigin;
  rt::Vec3 previousMovementDirection;
  float pathSwitchInterpolationTime = 0;
  rt::PathInterpolator interpolator;
  bool startHasRun = false;
  rt::Vec3 previousPosition1;
  rt::Vec3 previousPosition2;
  rt::Vec3 simulatedPosition;
  Quaternion simulatedRotation;
  rt::Ref<rt::GameObject> targetCompatibility;
  rt::Event<> reachedEndAction;
  rt::Event<> reachedAction;
  // Single handlers: their owner assigns them (and may assign none).
  std::function<void(rt::Vec3)> pathCompleteAction;
  std::function<void(const std::vector<rt::Vec3>&)> pathCompleteAction2;
  rt::Event<rt::Vec3> movementAction;

  // ----- agent interface -----
  float Radius() const override { return 0; }
  void SetRadius(float) override {}
  float Height() const override { return 0; }
  void SetHeight(float) override {}
  rt::Vec3 Position() const override;
  Quaternion Rotation() const override;
  float MaxSpeed() const override { return speed; }
  void SetMaxSpeed(float s) override { speed = s; }
  rt::Vec3 Velocity() const override;
  rt::Vec3 DesiredVelocity() const override { return Velocity(); }
  float RemainingDistance() const override;
  void SetRemainingDistance(float d) override;
  bool ReachedDestination() const override;
  bool ReachedEndOfPath() const override { return reachedEndOfPath; }
  rt::Vec3 Destination() const override { return destination; }
  void SetDestination(rt::Vec3 d) override { destination = d; }
  bool CanSearch() const override { return canSearch; }
  void SetCanSearch(bool b) override { canSearch = b; }
  bool CanMove() const override { return canMove; }
  void SetCanMove(bool b) override { canMove = b; }
  bool HasPath() const override { return interpolator.Valid(); }
  bool PathPending() const override { return !canSearchAgain; }
  bool IsStopped() const override { return isStopped; }
  void SetIsStopped(bool b) override { isStopped = b; }
  rt::Vec3 SteeringTarget() const override;
  std::function<void()> OnSearchPath() const override { return onSearchPath; }
  void SetOnSearchPath(std::function<void()> fn) override { onSearchPath = std::move(fn); }
  void GetRemainingPath(std::vector<rt::Vec3>& buffer, bool& stale) override;
  void SearchPath() override;
  // A path computed elsewhere; misuse (a path in progress, or the requester's
  // own current one) is a programming error, logged and refused.
  void SetPath(const rt::PathPtr& newPath) override;
  void Teleport(rt::Vec3 newPosition, bool clearPath) override;
  void Move(rt::Vec3) override {}
  void MovementUpdate(float deltaTime, rt::Vec3& nextPosition, Quaternion& nextRotation) override;
  void FinalizeMovement(rt::Vec3 nextPosition, Quaternion nextRotation) override;

  // The followed object, kept by the destination setter on the same object.
  rt::GameObject* GetTarget() const;
  void SetTarget(rt::GameObject* target);

  // ----- own overridable operations -----
  virtual bool shouldRecalculatePath() const;
  virtual void ForceSearchPath() { SearchPath(); }
  virtual void OnTargetReached();
  virtual void OnPathComplete(const rt::PathPtr& newPath);
  virtual void ClearPath();
  virtual void ConfigurePathSwitchInterpolation();
  virtual rt::Vec3 GetFeetPosition() const { return Position(); }
  virtual void ConfigureNewPath();
  virtual rt::Vec3 CalculateNextPosition(float deltaTime, rt::Vec3& direction);
  Quaternion SimulateRotationTowards(rt::Vec3 direction, float deltaTime) const;

  // Scene hooks: creation, enable, first frame, physics step, disable.
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  int OnUpgradeSerializedData(int version, bool onMainThread) override;

  // Raised with a path that came back failed (the agent ignores it, its
  // owner may not: an approach waiting for that result would wait forever).
  std::function<void(const rt::PathPtr&)> pathFailedAction;

  // The points of the current path as followed (a one-point result gets the
  // feet in front).
  const std::vector<rt::Vec3>& PathPoints() const { return pathPoints_; }

 private:
  void Init();
  static float Now();
  rt::Ref<PathRequester> subscribedTo_;
  std::vector<rt::Vec3> pathPoints_;
};

RT_ENUM_NAMES(HeroPathAgent::OrientationMode, "ZAxisForward", "YAxisForward")
