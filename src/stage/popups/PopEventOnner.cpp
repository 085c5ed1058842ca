/*
 * Swaps the top pop-up for targetPopEvent, or opens it on top when closeMyPopEvent is off.
 * pointerOn gates only taps, not a bound ClickThis.
 */
#include "stage/popups/PopEventOnner.h"

#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(PopEventOnner) {
  RT_FIELD(closeMyPopEvent);
  RT_FIELD(pointerOn);
  RT_FIELD(targetPopEvent);
  RT_METHOD(ClickThis);
}

void PopEventOnner::ClickThis() {
  UIManager* ui = UIManager::Instance();
  // Closing comes first, because after PopOn the top could be the new pop-up.
  if (closeMyPopEvent && ui)
    if (PopEvent* top = ui->GetTopPopEvent()) ui->PopOff(top);
  if (targetPopEvent) targetPopEvent->PopOn();
}

void PopEventOnner::OnPointerDown(rt::PointerEventData&) {
  if (pointerOn) ClickThis();
}
