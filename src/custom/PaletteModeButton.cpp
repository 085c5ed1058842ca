#include "custom/PaletteModeButton.h"

#include "custom/ColorSetWindow.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/image.h"

RT_REGISTER(PaletteModeButton) {
  b.Field("myImg", &PaletteModeButton::myImg)
      .Field("upSprite", &PaletteModeButton::upSprite)
      .Field("downSprite", &PaletteModeButton::downSprite)
      .Field("innerIcons", &PaletteModeButton::innerIcons)
      .Field("pressOffset", &PaletteModeButton::pressOffset)
      .Field("newBadgeObj", &PaletteModeButton::newBadgeObj)
      .Field("colorSetWindow", &PaletteModeButton::colorSetWindow)
      .Method("ClickThis", &PaletteModeButton::ClickThis);
}

void PaletteModeButton::SetUp(bool up) { (void)up; }
void PaletteModeButton::ClickThis() {}
