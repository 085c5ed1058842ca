/*
 * Registers closeMyPopEvent and pointerOn for scene data; neither the click nor the pointer
 * handler acts on them.
 */
#include "stage/PopEventOnner.h"

RT_REGISTER(PopEventOnner) {
  b
      .Field("closeMyPopEvent", &PopEventOnner::closeMyPopEvent)
      .Field("pointerOn", &PopEventOnner::pointerOn);
}

void PopEventOnner::ClickThis() {}
void PopEventOnner::OnPointerDown(rt::PointerEventData& /*e*/) {}
