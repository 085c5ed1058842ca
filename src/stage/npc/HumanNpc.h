#pragma once
// A four-direction stage character that scripts turn, move and jump; every
// move is a routine a script can wait for.
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "core/Dir4.h"

namespace rt {
class Animator;
class SpriteRenderer;
class SortingGroup;
}  // namespace rt

class HumanNpc : public rt::Component {
  RT_COMPONENT(HumanNpc)
 public:
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::GameObject> heightTrf;
  rt::Ref<rt::SpriteRenderer> visualRen;
  rt::Ref<rt::Animator> visualAnim;
  Dir4 nowDir = Dir4::Down;
  rt::Ref<rt::GameObject> rotTrf;  // turned about the vertical axis for the right pose
  rt::Ref<rt::GameObject> itemObj;
  rt::Ref<rt::SpriteRenderer> itemRen;
  rt::Ref<rt::GameObject> itemLocalTrf;
  rt::Ref<rt::SortingGroup> orderGroup;
  bool isItemOn = false;
  rt::RoutineHandle moveCor;  // run time
  rt::Ref<rt::GameObject> shadowObj;
  rt::RoutineHandle cor;  // run time: the jump

  std::string seeXStr = "SeeX";
  std::string seeYStr = "SeeY";
  std::string moveStateStr = "MoveState";
  std::string isMoveStr = "isMove";

  void SetDir(Dir4 dir);
  void SetDir(rt::Vec2 v);
  void SetDirToPoint(rt::Vec2 point);
  void SetMoveActive(bool b);
  void SetItemOn();
  void SetItemOff();
  rt::RoutineHandle PlayMove(rt::Vec2 target, float speed, bool animate);
  rt::RoutineHandle PlayMoveDur(rt::Vec2 target, float duration, bool animate);
  rt::RoutineHandle PlayJumpAnimation(rt::Vec2 target, float height, float duration);

  // Scene-bound forms (events call with one argument).
  void SetDirBound(int dir) { SetDir(static_cast<Dir4>(dir)); }
  void SetDirToObject(rt::GameObject* target);

  rt::Vec2 Position() const;

 private:
  rt::Routine MoveRoutine(rt::Vec2 target, float speed, bool animate);
  rt::Routine JumpRoutine(rt::Vec2 target, float height, float duration);
  rt::GameObject* Trf() const { return myTrf ? myTrf.Get() : gameObject(); }
  void SetAnimFloat(const std::string& name, float v);
};
