#pragma once
// The school gate's close-up: only the held gate key opens it (and is used
// up); the open gate starts the ending. The open flag is saved before the
// opening frames play, so a reload mid-way finds it open.
#include <vector>

#include "core/DialogueSet2.h"
#include "core/BoolStageSaver.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class CabinetDoorObjectShaker;
class ItemInformation;
class StageSchool;

class PopEventSchoolLastDoor : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolLastDoor)
 public:
  // Said as the shut gate shakes without its key.
  DialogueSet2 lockedDialogueSet;
  static constexpr const char* kOpenLockStr = "OpenLockStr";
  static constexpr float kFrameSeconds = 0.08f;

  rt::Ref<CabinetDoorObjectShaker> doorShaker;
  rt::Ref<ItemInformation> doorKeyItem;
  BoolStageSaver isOpenSaver{"", false};
  rt::Ref<StageSchool> stageSchool;
  rt::Ref<rt::GameObject> keyHoleTrf;
  std::vector<rt::Ref<rt::GameObject>> doorAnimations;  // 0 closed, last open
  // The gate as seen from the yard: shut until the last frame shows.
  rt::Ref<rt::GameObject> fieldCloseObject;
  rt::Ref<rt::GameObject> fieldOpenObject;

  void DoInit() override;
  void ClickDoor();
  void SetOpen();
  void SetClose();
  void SetDoorVisual(int index);
  bool IsOpen() { return isOpenSaver.GetValue(); }
  bool IsOpening() const { return opening_; }

 private:
  rt::Routine OpenRoutine();
  bool opening_ = false;
};
