#pragma once
// The lens holder on the desk: the lens goes in it once, and then shows the
// stamps printed on the desk.
#include "core/BoolStageSaver.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class ItemInformation;

class PopEventSchoolDeskGlass : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolDeskGlass)
 public:
  BoolStageSaver isGlassOn{"isDeskGlassOn", false};
  rt::Ref<ItemInformation> glassItemInfo;
  rt::Ref<rt::GameObject> glassOffObj, glassOnObj, fieldGlassObj;
  // Said when the empty holder is tapped without the glass.
  rt::SceneAction refuseEvent;

  void DoInit() override;
  void SetGlassActive(bool on);
  void ClickThis();
};
