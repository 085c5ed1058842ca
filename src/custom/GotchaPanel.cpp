#include "custom/GotchaPanel.h"

#include "engine/ui/image.h"

RT_REGISTER(GotchaPanel) {
  b.Field("myObj", &GotchaPanel::myObj)
      .Field("progressButtonObj", &GotchaPanel::progressButtonObj)
      .Field("backButtonImg", &GotchaPanel::backButtonImg)
      .Method("DoOff", &GotchaPanel::DoOff);
}

void GotchaPanel::DoOn() {}
void GotchaPanel::DoOff() {}
