#pragma once
// A tappable thing in a room: knows the tiles from which the hero can use it,
// turns the hero towards it, walks the hero to the best of them and starts its
// action on arrival.
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "core/Dir4.h"
#include "stage/layout/PivotAndSize.h"

class EventAction;
class BuildObject;
class GroundSpace;
class TouchThing;
class CharacterMoveController;

class EventObject : public rt::Component {
  RT_COMPONENT(EventObject)
 public:
  rt::Ref<EventAction> eventAction;
  rt::Ref<BuildObject> myBuildObject;
  PivotAndSize flagPns;
  rt::Vec2i eventOffset{0, 0};
  rt::Vec2 eventPivot{0, 0};
  std::vector<rt::Vec2i> eventGetPivots;
  bool isUpSpaceMode = false;
  std::vector<rt::Vec2> upSpacePivots;
  float pivotHeight = 0;
  bool isDirStatic = false;
  Dir4 eventDir4 = Dir4::Down;
  bool isBodyTouch = false;
  rt::Ref<TouchThing> myTouchThing;
  rt::Event<> disableAction;

  // Reach distance (world units) within which the hero can use the object.
  static constexpr float kReachDistance = 2.0f;

  void TouchThis(rt::Vec3 touchPosition);
  void StartEventFilter();
  void TryFollowEvent();
  void SetHeroDir();
  bool CheckHeroOnEventGetPosition();
  rt::Vec3 GetEventCenterPosition() const;
  rt::Vec3 GetEventCenterAddPosition(rt::Vec2 addPivot) const;
  rt::Vec2i GetEventCenterPositionInt() const;
  std::vector<rt::Vec2> GetPostionList() const;
  rt::Vec2i GetNearistPivot();
  bool CheckContains(rt::Vec2i checkPosition) const;
  bool CheckHitThis(rt::Vec2 checkPosition, rt::Vec2 checkSize, BuildObject* voidBuild);
  bool CheckEventActionStart() { return true; }
  void FlagOn();
  void DisableObject();
  void MakeEventGetPivots2(BuildObject* targetBuildObject, GroundSpace* targetGroundSpace, rt::Vec2i targetPosition);
  void MakeEventGetPivots3(GroundSpace* groundSpace, rt::Vec2i tilePosition);
  // Blinks the object's picture every 0.3 s until BlankOff.
  void BlankOn();
  void BlankOff();

  // Runs the action as the answer to a tap; a tap nothing answers gets a line.
  void RunAction();

  // The reach points in use: upSpacePivots when stacked, else GetPostionList.
  std::vector<rt::Vec2> GetReachPoints() const;

 private:
  rt::Routine BlankRoutine();
  void SetPictureVisible(bool visible);
  rt::RoutineHandle blankCor_;
};
