#include "custom/GotchaPanel.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "core/DataManager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/CoinTextPanel.h"
#include "title/TitleController.h"

RT_REGISTER(GotchaPanel) {
  b.Field("myObj", &GotchaPanel::myObj)
      .Field("progressButtonObj", &GotchaPanel::progressButtonObj)
      .Field("backButtonImg", &GotchaPanel::backButtonImg)
      .Field("numText", &GotchaPanel::numText)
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

void GotchaPanel::BackButtonOpaque() {
  GameManager* gm = GameManager::Instance();
  TitleController* tc = gm ? gm->titleController.Get() : nullptr;
  GotchaPanel* g = tc ? tc->gotchaPanel.Get() : nullptr;
  if (g && g->backButtonImg) g->backButtonImg->color.a = 1;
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
