#pragma once
// The chimney on the lab's outer wall: with the fire below burning, the
// cloud from the cleaner window soaks up its smoke and becomes a dark cloud
// above it, taken as an item.
#include <string>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class EventActionGetItem;
class ItemInformation;
class PopEventSchoolFirePlace;

class EventActionSchoolChimney : public EventAction, public InitFace {
  RT_COMPONENT(EventActionSchoolChimney)
 public:
  rt::Ref<rt::GameObject> cloudObj;
  rt::Ref<rt::GameObject> cloudTrf;
  rt::Ref<rt::SpriteRenderer> darkCloudRen;
  BoolStageSaver madeDarkCloudSaver{"madeDarkCloudSaver", false};
  rt::Ref<rt::GameObject> darkParticleObj;
  rt::Ref<ItemInformation> cloudItemInfo;
  rt::Ref<::PopEventSchoolFirePlace> PopEventSchoolFirePlace;  // named like its class
  DialogueSet2 smokeDialogueSet;
  DialogueSet2 dialogueSet;
  // The cloud held up to the cold chimney: it says what the cloud wants here.
  DialogueSet2 coldCloudDialogueSet;
  std::string lockStr = "makeDarkCloud";
  // The dark cloud's pickup: once taken the cloud never shows again.
  rt::Ref<EventActionGetItem> darkCloudGetItem;

  void StartEventAction() override;
  void DoInit() override;
  void SetMakeCloud(bool b);
  void SetSmoke(bool b);
  void MakeDarkCloudAnimation();
  bool IsFireOn();
  void OnDisable() override;

 private:
  rt::Routine DarkCloudRoutine();
  bool lockHeld_ = false;
  bool placed_ = false;
  rt::Vec3 restPosition_{};
};
