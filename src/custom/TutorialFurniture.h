#pragma once
// The furniture tutorial: once, a finger shows on the last placed piece of the
// open category how it is dragged into the trash can, again and again until
// the player confirms.
#include <string>

#include "core/BoolSaver.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Animator;
class SpriteRenderer;
}  // namespace rt

class BuildObject;
class MyRoomTrashCan;

class TutorialFurnitureFinger : public rt::Component {
  RT_COMPONENT(TutorialFurnitureFinger)
 public:
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Ref<rt::Animator> myAnim;

  rt::GameObject* Obj() { return myObj ? myObj.Get() : gameObject(); }
  rt::GameObject* Trf() { return myTrf ? myTrf.Get() : gameObject(); }
};

class TutorialFurniture : public rt::Component {
  RT_COMPONENT(TutorialFurniture)
 public:
  rt::Ref<TutorialFurnitureFinger> tutorialFinger;
  rt::Ref<MyRoomTrashCan> tutorialTrashCan;
  rt::Ref<rt::GameObject> panelObj;
  bool isOn = false;  // run time
  BoolSaver isSeeTutorialFurnitureSaver{"isSeeTutorialFurniture", false, false, false};
  static constexpr const char* kOldSeenKey = "isSeeTutorialFurnitureSaver";
  static constexpr const char* lockStr = "TutorialFurniture";
  static constexpr float tutorialFingerSpeed = 150;
  static constexpr int kGhostOrder = 22;

  void OnTutorialPanel();
  void OffTutorialPanel();
  void ClickYesButton();
  BuildObject* FindLastBuildObject();
  void SetTargetBuildVisual(bool b);
  void DisableGhost();
  // The seen flag; an older save's flag of the previous name counts once and is carried over.
  bool IsSeen();

  BuildObject* TargetBuildObject() const;
  BuildObject* GhostBuildObject() const;
  int RunsDone() const { return runsDone; }

 private:
  rt::Routine Demonstration();
  rt::Routine DragToTrash();
  rt::Vec3 TrashTarget() const;

  rt::Ref<BuildObject> targetBuildObject;
  rt::Ref<BuildObject> ghostBuildObject;
  bool targetWasVisible = true;
  bool oldKeyChecked = false;
  int runsDone = 0;
  rt::RoutineHandle demoCor;
};
