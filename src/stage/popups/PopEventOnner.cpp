#include "stage/popups/PopEventOnner.h"

#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(PopEventOnner) {
  b.Field("closeMyPopEvent", &PopEventOnner::closeMyPopEvent)
      .Field("pointerOn", &PopEventOnner::pointerOn)
      .Field("targetPopEvent", &PopEventOnner::targetPopEvent)
      .Method("ClickThis", &PopEventOnner::ClickThis);
}

void PopEventOnner::ClickThis() {
  UIManager* ui = UIManager::Instance();
  if (closeMyPopEvent && ui)
    if (PopEvent* top = ui->GetTopPopEvent()) ui->PopOff(top);
  if (targetPopEvent) targetPopEvent->PopOn();
}

void PopEventOnner::OnPointerDown(rt::PointerEventData&) {
  if (pointerOn) ClickThis();
}
