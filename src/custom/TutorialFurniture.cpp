#include "custom/TutorialFurniture.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(TutorialFurniture) {
  RT_FIELD(isSeeTutorialFurnitureSaver);
  RT_FIELD(panelObj);
  RT_METHOD(ClickYesButton);
}

void TutorialFurniture::OnTutorialPanel() {
  isOn = true;
  if (panelObj) panelObj->SetActive(true);
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(lockStr);
}

void TutorialFurniture::ClickYesButton() {
  if (!isOn) return;
  isOn = false;
  isSeeTutorialFurnitureSaver.SetValue(true);
  if (panelObj) panelObj->SetActive(false);
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->pushButtonClip);
}
