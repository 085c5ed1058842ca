#include "custom/PaletteModeButton.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/ColorSetWindow.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "title/TitleController.h"

RT_REGISTER(PaletteModeButton) {
  RT_FIELD(myImg);
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
  RT_FIELD(innerIcons);
  RT_FIELD(pressOffset);
  RT_FIELD(newBadgeObj);
  RT_FIELD(colorSetWindow);
  RT_METHOD(ClickThis);
}

void PaletteModeButton::SetUp(bool up) {
  isUp = up;
  if (myImg) {
    const rt::SpritePtr& s = up ? upSprite : downSprite;
    if (s) myImg->SetSprite(s);
  }
  if (rt::GameObject* icons = innerIcons.Get()) {
    rt::Vec2 at = up ? rt::Vec2{0, 0} : pressOffset;
    if (auto* trf = icons->GetComponent<rt::RectTransform>())
      trf->anchoredPosition = at;
    else
      icons->transform.SetLocalPosition({at.x, at.y, 0});
  }
}

void PaletteModeButton::ClickThis() {
  ColorSetWindow* w = colorSetWindow.Get();
  bool open = !(w && w->isOn);
  if (w) w->SetOn(open);
  GameManager* gm = GameManager::Instance();
  TitleController* title = gm ? gm->titleController.Get() : nullptr;
  if (title && title->titlePanelMode == TitleController::TitlePanelMode::DressMode) {
    if (rt::GameObject* rig = TitleController::CameraRig())
      rt::DOMove(rig, open ? title->GetDressColorModeCamPosition() : title->GetDressModeCamPosition(), 0.4f);
  }
  SetUp(!open);
  if (newBadgeObj) newBadgeObj->SetActive(false);
  if (DataManager* dm = DataManager::Instance())
    dm->SetIsNewGoodsGoodsType(GoodsInformation::GoodsType::clothColor, false);
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->tapClip);
}
