#include "custom/ColorSetWindow.h"

#include "core/GoodsInformation.h"

RT_REGISTER(ColorSetWindow) { RT_FIELD(myObj); }

void ColorSetWindow::Renewal() {}

void ColorSetWindow::SetOn(bool on) {
  isOn = on;
  if (myObj) myObj->SetActive(on);
}
