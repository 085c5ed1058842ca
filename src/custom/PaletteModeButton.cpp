/*
 * Switches the colour window and keeps the button's picture and the dress-mode camera in step with
 * it. A click goes through ClickThis to SwapPaletteMode, which changes the window first and then
 * reads its state back to choose the picture. Pointer down and up touch only the picture.
 */
#include "custom/PaletteModeButton.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/ColorSetWindow.h"
#include "engine/motion/motion.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "title/TitleController.h"

RT_REGISTER(PaletteModeButton) {
  RT_FIELD(colorSetWindow);
  RT_FIELD(myObj);
  RT_FIELD(myImg);
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
  RT_FIELD(newIconObj);
  RT_FIELD(innerIcons);
  RT_FIELD(originPosition);
  RT_FIELD(downValue);
  RT_METHOD(ClickThis);
}

void PaletteModeButton::SetNewIcon() {
  DataManager* dm = DataManager::Instance();
  if (newIconObj)
    newIconObj->SetActive(dm && dm->GetIsNewGoodsGoodsType(GoodsInformation::GoodsType::clothColor));
}

void PaletteModeButton::SetUp(bool up) {
  isUp = up;
  if (myImg) {
    const rt::SpritePtr& s = up ? upSprite : downSprite;
    if (s) myImg->SetSprite(s);
  }
  // Set from the origin each time, so repeated calls don't add up: with the defaults, y is 1 when
  // up and 1 - 2 = -1 when down.
  if (innerIcons) innerIcons->anchoredPosition = up ? originPosition : originPosition + downValue;
}

void PaletteModeButton::SwapPaletteMode(bool open) {
  ColorSetWindow* w = colorSetWindow.Get();
  if (w) {
    if (open)
      w->SetOn();
    else
      w->SetOff(0);
  }
  GameManager* gm = GameManager::Instance();
  TitleController* title = gm ? gm->titleController.Get() : nullptr;
  if (title && title->titlePanelMode == TitleController::TitlePanelMode::DressMode)
    if (rt::GameObject* rig = TitleController::CameraRig())
      rt::DOMove(rig, open ? title->GetDressColorModeCamPosition() : title->GetDressModeCamPosition(), 0.4f);
  // Asks the window, not `open`: the button stays down while the window is on, and goes up if
  // there is no window.
  SetUp(!(w && w->isOn));
}

void PaletteModeButton::ClickThis() {
  ColorSetWindow* w = colorSetWindow.Get();
  SwapPaletteMode(!(w && w->isOn));
  // Closing clears the marker just as opening does. The flag goes too, or the next SetNewIcon
  // would show the marker again.
  if (newIconObj) newIconObj->SetActive(false);
  if (DataManager* dm = DataManager::Instance())
    dm->SetIsNewGoodsGoodsType(GoodsInformation::GoodsType::clothColor, false);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void PaletteModeButton::OnPointerDown(rt::PointerEventData&) { SetUp(false); }
void PaletteModeButton::OnPointerUp(rt::PointerEventData&) { SetUp(true); }
void PaletteModeButton::OnPointerClick(rt::PointerEventData&) { ClickThis(); }
