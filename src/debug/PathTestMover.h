#pragma once
// A path-search probe for debug scenes: hides the hero and, on each press,
// searches from its body to the tapped tile and logs the waypoints as offsets.
#include <memory>

#include "engine/nav/path.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Rigidbody2D;
class Seeker;
}  // namespace rt

class PathTestMover : public rt::Component {
  RT_COMPONENT(PathTestMover)
 public:
  rt::Ref<rt::Rigidbody2D> myRb;
  bool moveCorOn = false;
  rt::RoutineHandle moveCor;

  PathTestMover();
  ~PathTestMover() override;
  void Start() override;
  void Update() override;
  void HideHero();
  void DoMove(const rt::PathPtr& path);
  void StopMove();
  // The tile centre (world) a play-area point falls on.
  static rt::Vec2 SnapToTile(rt::Vec2 world);

 private:
  rt::Routine DoMoveCor(rt::PathPtr path);
  rt::Vec3 BodyPosition() const;
  std::unique_ptr<rt::Seeker> seeker_;
};
