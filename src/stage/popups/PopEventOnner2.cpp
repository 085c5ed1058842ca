#include "stage/popups/PopEventOnner2.h"

#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(PopEventOnner2) {
  b.Field("closeMyPopEvent", &PopEventOnner2::closeMyPopEvent)
      .Field("targetPopEvent", &PopEventOnner2::targetPopEvent)
      .Method("ClickThis", &PopEventOnner2::ClickThis);
}

void PopEventOnner2::ClickThis() {
  UIManager* ui = UIManager::Instance();
  if (closeMyPopEvent && ui)
    if (PopEvent* top = ui->GetTopPopEvent()) ui->PopOff(top);
  if (targetPopEvent) targetPopEvent->PopOn();
}
