#pragma once
// The storeroom roof on the sports field: the controller switches the reach
// points and actions of every placed ladder and of the nest egg between the
// ground and the roof, and brings the roof state back after a restart.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class EventActionSchoolNetEgg;
class PoolingManagerBase;
class RoomInformation;

class SchoolRooftopPlusBuild : public rt::Component, public InitFace {
  RT_COMPONENT(SchoolRooftopPlusBuild)
 public:
  rt::Ref<RoomInformation> myRoomInformation;
  rt::Ref<rt::GameObject> addBlockObj;
  std::vector<rt::Vec2i> canclimbPositions;
  BoolStageSaver isOnRooftop{"isOnRooftop", false};
  rt::Ref<PoolingManagerBase> ladderPoolingManager;
  std::vector<rt::Vec2i> ordinaryPivots;
  std::vector<rt::Vec2i> onTheRoofPivots;
  rt::Ref<EventActionSchoolNetEgg> eventActionSchoolNetEgg;
  std::string rooftopLockStr = "rooftopMoveLock";

  void DoInit() override;
  void SetOnTheRoof(bool on);
  void AfterInit();
  bool CheckContainsCanClimbPositon(rt::Vec2i tile);
  rt::Vec2i GetClimbTilePosition(rt::Vec2i relative);
  rt::Vec3 GetClimbWorldPosition(rt::Vec2i relative);
  void SetLadderMode() {}
  // Hint check: passes once the hero stood on the roof or the egg is taken.
  void HintTriggerPassCheckOnRoof();
  void OnDisable() override;
  // While the hero is on the roof every tap comes here: the egg and the
  // ladder are touched from where he stands, a roof tile only shows the
  // flag, and anything else takes him down the ladder first.
  void RoofTapsOn();
  void RoofTapsOff();
  void RoofTap(rt::Vec2 worldPoint);

 private:
  class EventActionSchoolLadderClimb* RoofLadder();
  bool IsRoofTile(rt::Vec2i tile);
  void PutHeroBackOnRoof();
  bool roofTaps_ = false;
  rt::Routine SetParentAfter();
  bool hooked_ = false;
  bool lockHeld_ = false;
};
