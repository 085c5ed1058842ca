/*
 * Pure virtual contract that holds no state: the implementer stores the settings and answers the
 * queries about progress. HeroPathAgent implements it, leaving radius, height and Move as stubs,
 * and PathDestinationSetter finds an agent through it with dynamic_cast. Giving a destination and
 * getting a path are separate steps, the second going through SearchPath or SetPath.
 */
#pragma once
// What the pathfinding side may ask of any walking agent, so that tools can
// treat every agent alike.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/path.h"
#include "stage/layout/Quaternion.h"

class IPathAgent {
 public:
  virtual ~IPathAgent() = default;

  virtual float Radius() const = 0;
  virtual void SetRadius(float r) = 0;
  virtual float Height() const = 0;
  virtual void SetHeight(float h) = 0;
  virtual rt::Vec3 Position() const = 0;
  virtual Quaternion Rotation() const = 0;
  virtual float MaxSpeed() const = 0;
  virtual void SetMaxSpeed(float s) = 0;
  virtual rt::Vec3 Velocity() const = 0;
  virtual rt::Vec3 DesiredVelocity() const = 0;
  virtual float RemainingDistance() const = 0;
  virtual void SetRemainingDistance(float d) = 0;
  virtual bool ReachedDestination() const = 0;
  virtual bool ReachedEndOfPath() const = 0;
  virtual rt::Vec3 Destination() const = 0;
  virtual void SetDestination(rt::Vec3 d) = 0;
  virtual bool CanSearch() const = 0;
  virtual void SetCanSearch(bool b) = 0;
  virtual bool CanMove() const = 0;
  virtual void SetCanMove(bool b) = 0;
  virtual bool HasPath() const = 0;
  // Independent of HasPath in HeroPathAgent, which reads a separate flag for it, so an agent can
  // follow one path while awaiting the next.
  virtual bool PathPending() const = 0;
  virtual bool IsStopped() const = 0;
  virtual void SetIsStopped(bool b) = 0;
  virtual rt::Vec3 SteeringTarget() const = 0;
  virtual std::function<void()> OnSearchPath() const = 0;
  virtual void SetOnSearchPath(std::function<void()> fn) = 0;
  // Fills `buffer` with the rest of the path; `stale` when there is no path.
  virtual void GetRemainingPath(std::vector<rt::Vec3>& buffer, bool& stale) = 0;
  virtual void SearchPath() = 0;
  virtual void SetPath(const rt::PathPtr& path) = 0;
  virtual void Teleport(rt::Vec3 newPosition, bool clearPath) = 0;
  virtual void Move(rt::Vec3 deltaPosition) = 0;
  // Results come back through the two references, and FinalizeMovement takes the same pair, so a
  // caller can adjust them in between.
  virtual void MovementUpdate(float deltaTime, rt::Vec3& nextPosition, Quaternion& nextRotation) = 0;
  virtual void FinalizeMovement(rt::Vec3 nextPosition, Quaternion nextRotation) = 0;
};
