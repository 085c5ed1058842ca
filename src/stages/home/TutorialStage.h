#pragma once
// The tutorial's guide: four timed routines, one per room, that keep the
// finger on the next thing to tap. Each pass fills a TutorialView from the
// stage, asks the room's rule (TutorialRules.h) and carries the decision out.
// Nothing is saved: a resumed stage derives the finger from the stage state.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stages/home/TutorialRules.h"

class RoomInformation;
class EventActionGetItem;
class PopEventItem;
class EventActionLockDoor;
class PopEvent;
class CabinetDoor;
class ItemInformation;
class PoolingManagerBase;
class SectionChanger;
class BuildObject;

class TutorialStage : public rt::Component, public InitFace {
  RT_COMPONENT(TutorialStage)
 public:
  struct TutorialRoomInformation {
    rt::Ref<RoomInformation> targetRoom;
    rt::Ref<rt::GameObject> To0Door;    // this room's door toward the first room
    rt::Ref<rt::GameObject> ToEndDoor;  // this room's door toward the last room
    static void RtReflect(rt::TypeBuilder<TutorialRoomInformation>& b);
  };

  std::vector<TutorialRoomInformation> tutorialRoomInformations;
  // room 1
  rt::Ref<EventActionGetItem> room1Key;
  rt::Ref<EventActionLockDoor> room1OutDoor;
  // room 2
  rt::Ref<RoomInformation> room2;
  rt::Ref<rt::GameObject> cabinetTrf;
  rt::Ref<PopEvent> cabinetPopEvent;
  rt::Ref<rt::GameObject> rightCabinetDoorTrf;
  rt::Ref<CabinetDoor> rightCabinetDoor;
  rt::Ref<rt::GameObject> room2KeyTrf;
  rt::Ref<PopEventItem> cabinetKeyItem;
  rt::Ref<rt::GameObject> cabinetPopEventcloseButtonTrf;
  rt::Ref<ItemInformation> room1KeyItem;
  rt::Ref<rt::GameObject> room2DoorTrf;
  rt::Ref<EventActionLockDoor> room2OutDoor;
  // room 3
  rt::Ref<RoomInformation> room3;
  rt::Ref<EventActionLockDoor> room3Door;
  rt::Ref<EventActionGetItem> blueBoxItem;
  rt::Ref<PopEvent> blueBoxPopEvent;
  rt::Ref<CabinetDoor> blueBoxDoor;
  rt::Ref<rt::GameObject> blueBoxCover;
  rt::Ref<PopEventItem> blueBoxKeyItem;
  rt::Ref<rt::GameObject> blueBoxPopEventCloseButton;
  // room 4
  rt::Ref<RoomInformation> room4;
  rt::Ref<PoolingManagerBase> ladderPoolingManager;
  rt::Ref<ItemInformation> ladderItemInformation;
  rt::Vec2i targetLadderPosition{18, 20};
  rt::Vec2i targetLadderPosition2{19, 20};
  rt::Ref<EventActionGetItem> room4KeyItem;
  rt::Ref<SectionChanger> sectionChanger;
  rt::Ref<EventActionLockDoor> lastDoor;

  // Run time: which routine runs (1 to 4, 5 when all ended, 0 before) and
  // what the finger was last put on ("hidden" while hidden).
  int runningRoom = 0;
  std::string fingerTarget = "hidden";

  void DoInit() override;

  void ClickGroundFingerOn(rt::Vec3 targetPosition);
  // The world point of the bar slot showing the item's first entry; zero when
  // the inventory has none; nothing (with a log line) when the entry lies
  // beyond the bar's slots.
  std::optional<rt::Vec3> GetSlotPosition(ItemInformation* itemInformation);
  void ClickFingerItemSlotPosition(ItemInformation* itemInformation);
  bool CheckRoom(RoomInformation* roomInformation) const;
  int GetRoomIndex(RoomInformation* roomInformation) const;
  // Where to tap to get toward the room; nothing (with a log line) when the
  // current room is not listed.
  std::optional<rt::Vec3> FindRoom(RoomInformation* targetRoomIndex);

  TutorialView MakeView() const;
  // Carries out one decision's placement (not its waits); false when the
  // target could not be found and the finger stayed as it was.
  bool Apply(TutorialAct act, TutorialTarget target);
  std::optional<rt::Vec3> TargetPosition(TutorialTarget target);

  rt::Routine RoomCor();
  rt::Routine RoomTutorial(int room);

  static TutorialStage* Current();

 private:
  void HideFinger();
  void LogOnce(const std::string& line);
  BuildObject* Ladder() const;
  std::string lastLog_;
};
