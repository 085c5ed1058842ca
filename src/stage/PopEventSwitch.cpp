/*
 * Registers the switch state and its event for scene data; the init and input methods have empty
 * bodies.
 */
#include "stage/PopEventSwitch.h"

RT_REGISTER(PopEventSwitch) {
  b
      .Field("isSwitchOn", &PopEventSwitch::isSwitchOn)
      .Field("onEvent", &PopEventSwitch::onEvent);
}

void PopEventSwitch::DoInit() {}
void PopEventSwitch::ClickThis() {}
void PopEventSwitch::OnPointerDown(rt::PointerEventData& /*e*/) {}
