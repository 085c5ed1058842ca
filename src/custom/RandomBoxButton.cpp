/*
 * Slides the random-box button in and out and fits its count and pictures to the title's mode.
 * OnThis activates the object before it refreshes and moves it, while OffThis deactivates it only
 * after the slide has ended. Both kill the running slide first, and isOn holds the latest request.
 */
#include "custom/RandomBoxButton.h"

#include "core/DataManager.h"
#include "core/IntSaver.h"
#include "custom/GotchaPanel.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/hud/UIManager.h"
#include "title/TitleController.h"
#include "ui/UiTween.h"

RT_REGISTER(RandomBoxButton) {
  RT_FIELD(layoutGroup);
  RT_FIELD(myImg);
  RT_FIELD(myBtn);
  RT_FIELD(myText);
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
  RT_FIELD(myCg);
}

namespace {
bool ButtonInDressMode() {
  TitleController* t = TitleController::Find();
  return t && t->titlePanelMode == TitleController::TitlePanelMode::DressMode;
}
}  // namespace

IntSaver* RandomBoxButton::GetTargetSaver() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return nullptr;
  // Every mode but dress mode gets the room saver, as does a missing title controller. The pointer
  // leads into the DataManager, which keeps ownership.
  return ButtonInDressMode() ? &dm->randomBoxDressIntSaver : &dm->randomBoxMyRoomIntSaver;
}

void RandomBoxButton::SetActive(bool b) {
  if (myObj) myObj->SetActive(b);
}

void RandomBoxButton::OnThis(float moveTime, float delay, rt::EaseSpec ease) {
  isOn = true;
  SetActive(true);
  Renewal();
  UiTween::Kill(myTrf.Get());
  UiTween::AnchorY(myTrf.Get(), -24, moveTime).SetDelay(delay).SetEase(ease);
}

void RandomBoxButton::OffThis(float moveTime, float delay, rt::EaseSpec ease) {
  isOn = false;
  UiTween::Kill(myTrf.Get());
  rt::Ref<RandomBoxButton> self(this);
  UiTween::AnchorY(myTrf.Get(), 64, moveTime).SetDelay(delay).SetEase(ease).OnComplete([self] {
    // OnThis may have been called during the slide out; the second look at isOn keeps a button
    // that was just shown from being hidden.
    if (self && !self->isOn) self->SetActive(false);
  });
}

void RandomBoxButton::Renewal() {
  if (myText) myText->text = std::to_string(GotchaPanel::ModeBoxCount());
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  const RandomBoxSprites& s = ui->randomBoxSprites;
  bool dress = ButtonInDressMode();
  if (myImg) myImg->sprite = dress ? s.randomBoxDressButtonUp : s.randomBoxMyRoomButtonUp;
  if (myBtn) myBtn->pressedSprite = dress ? s.randomBoxDressButtonDown : s.randomBoxMyRoomButtonDown;
}
