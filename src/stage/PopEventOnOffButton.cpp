/*
 * Registers the on/off saver and the events for the up and down positions, so a scene can fill
 * them in. The click, set and naming methods have empty bodies.
 */
#include "stage/PopEventOnOffButton.h"

RT_REGISTER(PopEventOnOffButton) {
  b
      .Field("isOnOffSaver", &PopEventOnOffButton::isOnOffSaver)
      .Field("upEvent", &PopEventOnOffButton::upEvent)
      .Field("downEvent", &PopEventOnOffButton::downEvent);
}

void PopEventOnOffButton::DoInit() {}
void PopEventOnOffButton::ClickThis() {}
void PopEventOnOffButton::SetUp() {}
void PopEventOnOffButton::SetDown() {}
void PopEventOnOffButton::OnPointerDown(rt::PointerEventData& /*e*/) {}
void PopEventOnOffButton::NameSaverAfterObject() {}
