#pragma once
// The personal room's furniture tutorial panel.
#include "core/BoolSaver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class TutorialFurniture : public rt::Component {
  RT_COMPONENT(TutorialFurniture)
 public:
  bool isOn = false;  // run time
  BoolSaver isSeeTutorialFurnitureSaver{"isSeeTutorialFurnitureSaver", false, false, false};
  rt::Ref<rt::GameObject> panelObj;
  static inline const char* lockStr = "TutorialFurniture";

  void OnTutorialPanel();
  void ClickYesButton();
};
