#include "custom/GotchaPanel.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "core/DataManager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/CoinTextPanel.h"
#include "title/TitleController.h"

RT_REGISTER(GotchaPanel) {
  RT_FIELD(myObj);
  RT_FIELD(progressButtonObj);
  RT_FIELD(backButtonImg);
  RT_FIELD(numText);
  RT_METHOD(DoOn);
  RT_METHOD(DoOff);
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

int GotchaPanel::ModeBoxCount() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return 0;
  TitleController* title = TitleController::Find();
  bool dress = title && title->titlePanelMode == TitleController::TitlePanelMode::DressMode;
  return dress ? dm->randomBoxDressIntSaver.GetValue() : dm->randomBoxMyRoomIntSaver.GetValue();
}

void GotchaPanel::RenewalNumText() {
  if (numText) numText->text = std::to_string(ModeBoxCount());
}
