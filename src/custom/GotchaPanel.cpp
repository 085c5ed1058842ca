#include "custom/GotchaPanel.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/ui/image.h"
#include "title/CoinTextPanel.h"

RT_REGISTER(GotchaPanel) {
  b.Field("myObj", &GotchaPanel::myObj)
      .Field("progressButtonObj", &GotchaPanel::progressButtonObj)
      .Field("backButtonImg", &GotchaPanel::backButtonImg)
      .Method("DoOn", &GotchaPanel::DoOn)
      .Method("DoOff", &GotchaPanel::DoOff);
}

void GotchaPanel::DoOn() {
  isOn = true;
  if (myObj) myObj->SetActive(true);
}

void GotchaPanel::DoOff() {
  isOn = false;
  if (myObj) myObj->SetActive(false);
  if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetSortDefault();
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->closeBackButtonClip);
}
