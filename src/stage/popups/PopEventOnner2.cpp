/*
 * Opens targetPopEvent from a bound ClickThis, first closing whichever pop-up is on top if
 * closeMyPopEvent is set.
 */
#include "stage/popups/PopEventOnner2.h"

#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(PopEventOnner2) {
  RT_FIELD(closeMyPopEvent);
  RT_FIELD(targetPopEvent);
  RT_METHOD(ClickThis);
}

void PopEventOnner2::ClickThis() {
  UIManager* ui = UIManager::Instance();
  if (closeMyPopEvent && ui)
    if (PopEvent* top = ui->GetTopPopEvent()) ui->PopOff(top);
  if (targetPopEvent) targetPopEvent->PopOn();
}
