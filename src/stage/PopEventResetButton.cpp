/*
 * Registers the click event together with the isDown and isActive flags, so both flags can start
 * from scene data. The press, release, fade and pointer methods leave those flags as they are.
 */
#include "stage/PopEventResetButton.h"

RT_REGISTER(PopEventResetButton) {
  b
      .Field("clickEvent", &PopEventResetButton::clickEvent)
      .Field("isDown", &PopEventResetButton::isDown)
      .Field("isActive", &PopEventResetButton::isActive);
}

void PopEventResetButton::SetActive(bool /*b*/) {}
void PopEventResetButton::DoFadeOut(bool /*withAnimation*/) {}
void PopEventResetButton::Press() {}
void PopEventResetButton::Release() {}
void PopEventResetButton::DoClick() {}
void PopEventResetButton::OnPointerDown(rt::PointerEventData& /*e*/) {}
void PopEventResetButton::OnPointerUp(rt::PointerEventData& /*e*/) {}
